// Moved to common/hook_slot.h; this name stays for units written against the old place.
#pragma once
#include "common/hook_slot.h"
