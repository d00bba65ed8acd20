/*
 * Keeps a schedule of notifications that survives restarts and shows the ones that fall due.
 * Initialize loads the file and starts a check that posts itself again after each run; each check
 * delivers what is due, then drops it or moves it to its next time. Changes to the pending list
 * are saved as a whole file, so Initialize has to run before Schedule: otherwise the first save
 * would replace the stored entries. All state sits in one struct on which the methods work without
 * locking.
 */
#include "platform/services/local_notification_service.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/wall_clock.h"
#include "platform/services/desktop_notifier.h"
#include "platform/services/service_dispatcher.h"

namespace {

struct State {
    bool initialized = false;
    // Saved with the schedule, so a new launch does not hand out an identifier again.
    int nextNumber = 1;
    std::vector<ScheduledNotification> pending;
    // Kept in memory only, so it starts empty each launch.
    std::vector<ScheduledNotification> delivered;
    // The currently posted check, which Reset needs to cancel it.
    ServiceDispatcher::CallbackId check = 0;
};

State state;

const bool kStaticsRegistered = Statics::Register(&LocalNotificationService::Reset);

// The keys here must match those FromJson reads; a renamed one would silently come back as its
// default.
nlohmann::json ToJson(const ScheduledNotification& n) {
    return {{"identifier", n.identifier},
            {"title", n.content.title},
            {"body", n.content.body},
            {"category", n.content.categoryIdentifier},
            {"smallIcon", n.content.smallIcon},
            {"largeIcon", n.content.largeIcon},
            {"firstDelivery", n.firstDelivery},
            {"repeatSeconds", n.repeatSeconds},
            {"nextDelivery", n.nextDelivery}};
}

bool FromJson(const nlohmann::json& j, ScheduledNotification& n) {
    // Only the identifier and the first time are required. Without them an entry could be neither
    // named nor timed, so it is refused before `n` is touched.
    if (!j.is_object() || !j.contains("identifier") || !j["identifier"].is_string() || !j.contains("firstDelivery") ||
        !j["firstDelivery"].is_number_integer())
        return false;
    // A missing key and a value of the wrong type are treated alike: empty text here, the fallback
    // for numbers.
    auto text = [&](const char* key) { return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : ""; };
    auto number = [&](const char* key, int64_t fallback) {
        return j.contains(key) && j[key].is_number_integer() ? j[key].get<int64_t>() : fallback;
    };
    n.identifier = text("identifier");
    n.content = {text("title"), text("body"), text("category"), text("smallIcon"), text("largeIcon")};
    n.firstDelivery = j["firstDelivery"].get<int64_t>();
    // Zero means no repeat, and negative values are folded into it.
    n.repeatSeconds = std::max<int64_t>(0, number("repeatSeconds", 0));
    // An entry without a next time is due at its first one.
    n.nextDelivery = number("nextDelivery", n.firstDelivery);
    return true;
}

void Load() {
    std::string path = LocalNotificationService::FilePath();
    if (path.empty() || !std::filesystem::exists(path)) return;
    std::ifstream in(path);
    // Malformed text gives a discarded value instead of an exception and is caught by the object
    // check below.
    nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
    if (!stored.is_object()) {
        Log::Warning("LocalNotificationService: " + path + " is not a schedule; starting an empty one");
        return;
    }
    if (stored.contains("nextNumber") && stored["nextNumber"].is_number_integer())
        state.nextNumber = std::max(1, stored["nextNumber"].get<int>());
    if (stored.contains("pending") && stored["pending"].is_array())
        for (const nlohmann::json& entry : stored["pending"]) {
            // A bad entry costs only itself: the rest still load, and the next save leaves it out.
            ScheduledNotification n;
            if (FromJson(entry, n)) state.pending.push_back(std::move(n));
            else Log::Warning("LocalNotificationService: " + path + " holds an entry without an identifier or time");
        }
}

void Save() {
    std::string path = LocalNotificationService::FilePath();
    if (path.empty()) return;
    nlohmann::json pending = nlohmann::json::array();
    for (const ScheduledNotification& n : state.pending) pending.push_back(ToJson(n));
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // Written aside and moved over, so a crash mid-write never loses the schedule.
    std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename. If writing
        // fails, the return leaves the previous schedule in place.
        std::ofstream out(temporary, std::ios::trunc);
        out << nlohmann::json{{"nextNumber", state.nextNumber}, {"pending", pending}}.dump(1) << '\n';
        if (!out) {
            Log::Warning("LocalNotificationService: cannot write " + temporary);
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) Log::Warning("LocalNotificationService: cannot replace " + path + ": " + error.message());
}

void Watch() {
    // Each run posts its successor and stores the new identifier, so one check is pending at a
    // time.
    state.check = ServiceDispatcher::Post(
        [] {
            LocalNotificationService::DeliverDue();
            Watch();
        },
        LocalNotificationService::kCheckSeconds);
}

}  // namespace

void LocalNotificationService::Initialize() {
    (void)kStaticsRegistered;
    // A second pass would append the stored entries again and start a second chain of checks.
    if (state.initialized) return;
    state.initialized = true;
    Load();
    Watch();
}

bool LocalNotificationService::IsInitialized() { return state.initialized; }

std::string LocalNotificationService::Schedule(const NotificationContent& content, int64_t firstDelivery,
                                               int64_t repeatSeconds) {
    ScheduledNotification n;
    // With nextNumber at 7 the entry is named "7", and the save below stores 8.
    n.identifier = std::to_string(state.nextNumber++);
    n.content = content;
    n.firstDelivery = firstDelivery;
    n.repeatSeconds = std::max<int64_t>(0, repeatSeconds);
    n.nextDelivery = firstDelivery;
    state.pending.push_back(n);
    // Saved at once, so the entry survives even if the game ends before the next check.
    Save();
    return n.identifier;
}

const std::vector<ScheduledNotification>& LocalNotificationService::Pending() { return state.pending; }

const std::vector<ScheduledNotification>& LocalNotificationService::Delivered() { return state.delivered; }

// Walks the list once, and advances the iterator itself because one-time entries are erased on the
// way.
void LocalNotificationService::DeliverDue() {
    // Read once, so every entry in this pass is measured against the same moment.
    const int64_t now = Now();
    bool changed = false;
    for (auto it = state.pending.begin(); it != state.pending.end();) {
        if (it->nextDelivery > now) {
            ++it;
            continue;
        }
        // One showing however long the game was away: a phone shows a missed repeat once too.
        Log::Info("LocalNotificationService: delivered " + it->identifier + " \"" + it->content.title + "\" due at " +
                  std::to_string(it->nextDelivery));
        // Copied before the entry is erased or moved on, so the record keeps the time it was due.
        state.delivered.push_back(*it);
        // A `deliver` hook, when set, replaces the desktop notification.
        if (deliver) deliver(*it);
        else DesktopNotifier::Show(it->content.title, it->content.body);
        changed = true;
        if (it->repeatSeconds <= 0) {
            it = state.pending.erase(it);
            continue;
        }
        // Counts the repeats already due, including this one, so the next time lands after `now`
        // in the original rhythm. Due at 100, repeating every 60, now 250: 150 / 60 + 1 = 3, so
        // the next is 280. Exactly on time gives 1, one period later.
        int64_t missed = (now - it->nextDelivery) / it->repeatSeconds + 1;
        it->nextDelivery += missed * it->repeatSeconds;
        ++it;
    }
    // One write per pass, after the showings; a crash in between shows them again next launch.
    if (changed) Save();
}

int64_t LocalNotificationService::Now() {
    if (clock) return clock();
    // The game's clock, so the driver's `clock` command and --clock move the schedule too.
    return WallClock::UtcSeconds();
}

std::string LocalNotificationService::FilePath() {
    if (Application::persistentDataPath.empty()) return {};
    return (std::filesystem::path(Application::persistentDataPath) / "notifications.json").string();
}

void LocalNotificationService::Reset() {
    // Must come before the state is replaced, since the identifier is part of it; otherwise the
    // old check would go on running. The file is left alone.
    ServiceDispatcher::Cancel(state.check);
    state = State{};
    clock = nullptr;
    deliver = nullptr;
}
