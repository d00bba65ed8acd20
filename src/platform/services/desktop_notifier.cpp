/*
 * Show logs the text on the calling thread, then leaves the libnotify work to a detached thread
 * per notification. Those threads take turns on one mutex and share one flag that limits warnings
 * to a single line.
 */
#include "platform/services/desktop_notifier.h"

#include <libnotify/notify.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/engine/log.h"

namespace {

std::mutex libnotifyMutex;
std::atomic<bool> warned{false};

void WarnOnce(const std::string& why) {
    // exchange returns the old value, so of several threads failing together just one logs.
    if (!warned.exchange(true)) Log::Warning("DesktopNotifier: " + why + "; notifications are not shown");
}

}  // namespace

bool DesktopNotifier::SessionBusPresent() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address != nullptr && *address != '\0';
}

void DesktopNotifier::Show(const std::string& title, const std::string& body) {
    Log::Info("DesktopNotifier: " + title + " - " + body);
    if (!SessionBusPresent()) return WarnOnce("no session bus");
    // The strings are captured by copy because the thread can outlive the caller's.
    std::thread([title, body] {
        // Held from the init check to the end, so two threads cannot both start the library.
        std::lock_guard<std::mutex> lock(libnotifyMutex);
        if (!notify_is_initted() && !notify_init("Mudline")) return WarnOnce("the notification service cannot start");
        NotifyNotification* notification = notify_notification_new(title.c_str(), body.c_str(), nullptr);
        GError* error = nullptr;
        if (!notify_notification_show(notification, &error)) {
            WarnOnce(std::string("the notification service refused: ") + (error ? error->message : "unknown"));
            if (error) g_error_free(error);
        }
        g_object_unref(G_OBJECT(notification));
    }).detach();
}
