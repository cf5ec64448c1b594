// The session's own word on assistive tools, for a bus announced nowhere but on the session bus.
#pragma once

namespace tvx::accessibility::atk {

// Whether org.a11y.Status says an assistive tool (or a screen reader) is on.
bool AssistiveToolIsOn();

}  // namespace tvx::accessibility::atk
