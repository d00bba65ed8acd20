/*
 * Switches one referenced object on or off; with the reference unset, both requests log an error
 * and do nothing else. Start goes through the same hide path, so an unset reference is already
 * reported at startup.
 */
#include "ui/blocker_loading.h"

#include "platform/engine/log.h"

void BlockerLoading::Describe(Fields<BlockerLoading>& f) {
    f("blockerLoadingContent", &BlockerLoading::blockerLoadingContent);
    f.Method("ShowBlockerLoadingWindow", &BlockerLoading::ShowBlockerLoadingWindow);
    f.Method("HideBlockerLoadingWindow", &BlockerLoading::HideBlockerLoadingWindow);
}

// A request to show the window made before this Start runs is undone by it.
void BlockerLoading::Start() { HideBlockerLoadingWindow(); }

void BlockerLoading::ShowBlockerLoadingWindow() {
    if (!blockerLoadingContent) {
        Log::Error("BlockerLoading-ShowBlockerLoadingWindow-blockerLoadingContent is null");
        return;
    }
    blockerLoadingContent->SetActive(true);
}

void BlockerLoading::HideBlockerLoadingWindow() {
    if (!blockerLoadingContent) {
        Log::Error("BlockerLoading-HideBlockerLoadingWindow-blockerLoadingContent is null");
        return;
    }
    blockerLoadingContent->SetActive(false);
}
