/*
 * Runs delayed callbacks on a clock that moves only through Advance, which BeginFrame calls with
 * the unscaled frame time. Post stamps each entry with a due time and a growing id, and Advance
 * takes the due ones out one by one.
 */
#include "platform/services/service_dispatcher.h"

#include <algorithm>
#include <vector>

#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace {

struct Posted {
    ServiceDispatcher::CallbackId id;
    double due;
    std::function<void()> callback;
};

double clockSeconds = 0;
int lastId = 0;
std::vector<Posted> queue;

const bool kStaticsRegistered = Statics::Register(&ServiceDispatcher::Reset);

}  // namespace

ServiceDispatcher::CallbackId ServiceDispatcher::Post(std::function<void()> callback, double delaySeconds) {
    (void)kStaticsRegistered;
    queue.push_back({++lastId, clockSeconds + std::max(0.0, delaySeconds), std::move(callback)});
    return lastId;
}

void ServiceDispatcher::Cancel(CallbackId id) {
    std::erase_if(queue, [id](const Posted& p) { return p.id == id; });
}

bool ServiceDispatcher::IsPending(CallbackId id) {
    return std::any_of(queue.begin(), queue.end(), [id](const Posted& p) { return p.id == id; });
}

void ServiceDispatcher::Advance(double seconds) {
    clockSeconds += std::max(0.0, seconds);
    // Higher ids were posted by callbacks during this Advance and wait; otherwise a callback that
    // reposts itself with delay 0 would keep the loop running forever.
    const int newestBefore = lastId;
    // One at a time, so a callback may still cancel another that is due in the same frame.
    for (;;) {
        auto next = queue.end();
        // The strict comparison of due times lets the first posted win a tie, as the queue is in
        // posting order.
        for (auto it = queue.begin(); it != queue.end(); ++it)
            if (it->id <= newestBefore && it->due <= clockSeconds && (next == queue.end() || it->due < next->due)) next = it;
        if (next == queue.end()) return;
        // Taken out before it runs, because the callback may post or cancel and so invalidate the
        // iterator.
        std::function<void()> callback = std::move(next->callback);
        queue.erase(next);
        callback();
    }
}

double ServiceDispatcher::Now() { return clockSeconds; }

void ServiceDispatcher::Reset() {
    // lastId is not rewound, so an id kept from before the reset cannot match a later callback.
    clockSeconds = 0;
    queue.clear();
}

SystemSlot ServiceDispatcher::slot() const { return SystemSlot::Services; }

void ServiceDispatcher::BeginFrame() { Advance(Time::unscaledDeltaTime); }
