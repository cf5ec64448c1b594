// Moved to common/file_io.h; this name stays for units written against the old place.
#pragma once
#include "common/file_io.h"
