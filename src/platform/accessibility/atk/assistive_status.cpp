// Whether an assistive tool is on, as the session's accessibility bus tells it (org.a11y.Status),
// asked through libdbus, which the bridge loads anyway. The bus's launcher is not started for the
// question: where it does not run, no tool is on.
#include "platform/accessibility/atk/assistive_status.h"

#include <dbus/dbus.h>

namespace tvx::accessibility::atk {
namespace {

constexpr int kTimeoutMs = 500;

// The boolean property of org.a11y.Status; false when the bus does not answer.
bool status_property(DBusConnection* bus, const char* property) {
  DBusMessage* call = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", DBUS_INTERFACE_PROPERTIES, "Get");
  if (!call) return false;
  const char* interface = "org.a11y.Status";
  dbus_message_set_auto_start(call, FALSE);
  dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property, DBUS_TYPE_INVALID);
  DBusError error;
  dbus_error_init(&error);
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, kTimeoutMs, &error);
  dbus_message_unref(call);
  dbus_error_free(&error);
  if (!reply) return false;
  dbus_bool_t on = FALSE;
  DBusMessageIter args, variant;
  if (dbus_message_iter_init(reply, &args) && dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_VARIANT) {
    dbus_message_iter_recurse(&args, &variant);
    if (dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_BOOLEAN) dbus_message_iter_get_basic(&variant, &on);
  }
  dbus_message_unref(reply);
  return on;
}

}  // namespace

bool AssistiveToolIsOn() {
  DBusError error;
  dbus_error_init(&error);
  // A private connection, closed again: the bridge makes its own to the accessibility bus.
  DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
  dbus_error_free(&error);
  if (!bus) return false;
  dbus_connection_set_exit_on_disconnect(bus, FALSE);
  const bool on = status_property(bus, "IsEnabled") || status_property(bus, "ScreenReaderEnabled");
  dbus_connection_close(bus);
  dbus_connection_unref(bus);
  return on;
}

}  // namespace tvx::accessibility::atk
