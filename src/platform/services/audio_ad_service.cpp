/*
 * Runs one audio ad unit at a time and plays a synthesised spot for it. ShowAdUnit starts the
 * voice and a dispatcher timer; the timer, not the mixer, decides when the spot ends, so the
 * callbacks also work without a mixer. SetPause stops and restarts that timer with the time still
 * to play. All state sits in one static struct, which Reset replaces whole.
 */
#include "platform/services/audio_ad_service.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/services/event_sink.h"
#include "platform/services/service_dispatcher.h"

namespace {

// While a spot plays unpaused, the time played is playedSeconds plus the clock's advance since
// resumedAt; while paused it is playedSeconds alone. For endTimer and voice, 0 means none.
struct State {
    bool initialized = false;
    std::function<void()> onInitialized;
    bool hasUnit = false;
    AudioAdService::UnitSettings settings;
    AudioAdService::Callbacks callbacks;
    // Belongs to the application and not to the spot: it may be set while nothing plays, and the
    // next spot then starts paused.
    bool paused = false;
    bool playing = false;
    double playedSeconds = 0;   // of the spot, up to the last pause or resume
    double resumedAt = 0;       // dispatcher clock when it last started or resumed
    ServiceDispatcher::CallbackId endTimer = 0;
    AudioMixer::VoiceId voice = 0;
    int playCount = 0;
};

State state;

const bool kStaticsRegistered = Statics::Register(&AudioAdService::Reset);

void Record(const char* what) {
    nlohmann::ordered_json event = EventSink::Stamped();
    event["name"] = what;
    AudioAdService::Sink().Append(event);
}

// A six-second jingle: a bright arpeggio over a bass line, then a three-note sign-off, with a
// sawtooth "voice" murmuring in between, so it is plainly an advert and not the game's music.
// Synthesised on its first mix, like the game's own clips: a headless run never hears it, and the
// frame that starts the spot does not pay the 15-20 ms of synthesis.
std::shared_ptr<const AudioClip> Spot() {
    static const int frames = static_cast<int>(AudioAdService::kSpotSeconds * AudioClip::frequency);
    // The static pointer keeps one clip for all spots, so later spots reuse it.
    static std::shared_ptr<const AudioClip> clip = std::make_shared<const AudioClip>("AudioAdSpot", 1, frames, [] {
        std::vector<float> samples(static_cast<size_t>(frames), 0.0f);
        // Adds a note to what is already in the buffer, so overlapping notes mix.
        auto note = [&](double start, double length, double hz, float amplitude, bool saw) {
            const int first = static_cast<int>(start * AudioClip::frequency);
            const int count = static_cast<int>(length * AudioClip::frequency);
            // The second condition cuts off a note that would run past the end of the buffer.
            for (int i = 0; i < count && first + i < frames; ++i) {
                const double t = static_cast<double>(i) / AudioClip::frequency;
                const double phase = std::fmod(t * hz, 1.0);
                const double wave = saw ? 2.0 * phase - 1.0 : std::sin(2.0 * M_PI * phase);
                // Rises over the first 10 ms to avoid a click, then decays to about 5% (e^-3) by
                // the note's end.
                const double envelope = std::min(1.0, t / 0.01) * std::exp(-3.0 * t / length);
                samples[static_cast<size_t>(first + i)] += static_cast<float>(amplitude * wave * envelope);
            }
        };
        const double arpeggio[] = {523.25, 659.25, 783.99, 1046.5};
        for (int bar = 0; bar < 4; ++bar) {
            note(bar * 1.0, 1.0, bar % 2 ? 98.0 : 130.81, 0.25f, false);
            // Each bar starts the arpeggio one tone later: bar 0 begins at 523.25 Hz, bar 1 at
            // 659.25 Hz.
            for (int k = 0; k < 4; ++k) note(bar * 1.0 + k * 0.25, 0.22, arpeggio[(k + bar) % 4], 0.18f, false);
        }
        // The syllables start between 0.4 s and 3.15 s, stepping through 180, 205 and 230 Hz, and
        // are over before the sign-off at 4.3 s.
        for (int syllable = 0; syllable < 6; ++syllable) note(0.4 + syllable * 0.55, 0.3, 180 + 25 * (syllable % 3), 0.06f, true);
        note(4.3, 0.4, 783.99, 0.3f, false);
        note(4.75, 0.4, 987.77, 0.3f, false);
        note(5.2, 0.75, 1046.5, 0.35f, false);
        // Fades out the last hundredth of a second. The final sample is multiplied by 0, so the
        // clip ends in silence.
        const int fade = AudioClip::frequency / 100;
        for (int i = 0; i < fade; ++i) samples[static_cast<size_t>(frames - 1 - i)] *= static_cast<float>(i) / fade;
        return samples;
    });
    return clip;
}

// Runs when the end timer fires. The state is cleared before onClose is called, so a callback that
// asks for another spot is not turned away as already playing.
void Finish() {
    state.endTimer = 0;
    if (!state.playing) return;
    state.playing = false;
    state.voice = 0;
    Record("close");
    if (state.callbacks.onClose) state.callbacks.onClose();
}

// The id is forgotten even when there is no mixer to stop it on.
void StopVoice() {
    if (state.voice && AudioMixer::Current()) AudioMixer::Current()->Stop(state.voice);
    state.voice = 0;
}

// Accepts 36 characters grouped 8-4-4-4-12: dashes at indexes 8, 13, 18 and 23, hex digits of
// either case elsewhere. The cast matters because isxdigit is undefined for negative char values.
bool IsGuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

}  // namespace

void AudioAdService::SetInitializationCallback(std::function<void()> callback) {
    state.onInitialized = std::move(callback);
}

// A malformed key only logs a warning and start-up goes on. Repeated calls neither record nor post
// anything more.
void AudioAdService::Initialize(const std::string& apiKey, const std::string&) {
    (void)kStaticsRegistered;
    if (!IsGuid(apiKey)) Log::Warning("AudioAdService-Initialize-the application key is not of the expected form");
    if (state.initialized) return;
    state.initialized = true;
    Record("initialized");
    // The callback is looked up when the post runs, so one set shortly after Initialize is still
    // called.
    ServiceDispatcher::Post([] {
        if (state.onInitialized) state.onInitialized();
    });
}

bool AudioAdService::IsInitialized() { return state.initialized; }

void AudioAdService::SetLogLevel(AudioAdLogLevel) {}

void AudioAdService::RequestTrackingAuthorization() { Record("tracking_authorization"); }

void AudioAdService::CreateAdUnit(const UnitSettings& settings) {
    // If the old unit's spot is playing, its onClose runs here, before the new settings are
    // stored.
    CloseAdUnit();
    state.hasUnit = true;
    state.settings = settings;
    Record("unit_created");
    // The unit may be closed before the post runs, so hasUnit is checked again then.
    ServiceDispatcher::Post([] {
        if (state.hasUnit && state.callbacks.onAvailabilityChanged) state.callbacks.onAvailabilityChanged(true);
    });
}

void AudioAdService::CloseAdUnit() {
    if (!state.hasUnit) return;
    ServiceDispatcher::Cancel(state.endTimer);
    state.endTimer = 0;
    StopVoice();
    // Remembered because playing and hasUnit are cleared before onClose, which lets the callback
    // see the unit as already gone. The callbacks themselves stay in place for the next unit.
    const bool wasPlaying = state.playing;
    state.playing = false;
    state.hasUnit = false;
    if (wasPlaying && state.callbacks.onClose) state.callbacks.onClose();
}

bool AudioAdService::HasAdUnit() { return state.hasUnit; }

const AudioAdService::UnitSettings& AudioAdService::Settings() { return state.settings; }

AudioAdService::Callbacks& AudioAdService::UnitCallbacks() { return state.callbacks; }

void AudioAdService::ShowAdUnit() {
    // Requests before Initialize, without a unit or during a spot are ignored without any
    // callback.
    if (!state.initialized || !state.hasUnit || state.playing) return;
    state.playing = true;
    state.playedSeconds = 0;
    state.resumedAt = ServiceDispatcher::Now();
    ++state.playCount;
    if (AudioMixer* mixer = AudioMixer::Current()) {
        AudioMixer::VoiceParams params;
        params.paused = state.paused;
        state.voice = mixer->Play(Spot(), params);
    }
    Record("show");
    if (state.callbacks.onShow) state.callbacks.onShow();
    // The country comes from the ad mediation service's settings, so both ad services report the
    // same one.
    if (state.callbacks.onImpression) state.callbacks.onImpression(AdMediationService::behaviour.countryCode);
    // A spot that starts paused gets no timer yet; SetPause(false) posts it with the full length.
    if (!state.paused) state.endTimer = ServiceDispatcher::Post(&Finish, kSpotSeconds);
}

void AudioAdService::SetPause(bool paused) {
    // A repeated pause must not get past here, or the time since resumedAt would be added twice.
    if (paused == state.paused) return;
    state.paused = paused;
    if (!state.playing) return;
    if (paused) {
        // Banks the time played so far. A spot started at 10 s and paused at 12.5 s has 2.5 s
        // banked; on resuming, the timer is posted for the remaining 3.5 s.
        state.playedSeconds += ServiceDispatcher::Now() - state.resumedAt;
        ServiceDispatcher::Cancel(state.endTimer);
        state.endTimer = 0;
    } else {
        state.resumedAt = ServiceDispatcher::Now();
        state.endTimer = ServiceDispatcher::Post(&Finish, std::max(0.0, kSpotSeconds - state.playedSeconds));
    }
    if (state.voice && AudioMixer::Current()) {
        AudioMixer::VoiceParams params;
        params.paused = paused;
        AudioMixer::Current()->Set(state.voice, params);
    }
}

bool AudioAdService::Paused() { return state.paused; }

std::optional<float> AudioAdService::Playing() {
    if (!state.playing) return std::nullopt;
    // After 2.5 of 6 seconds this reports about 0.42. The clamp keeps it at 1 if the clock passes
    // the end before Finish has run.
    double played = state.playedSeconds + (state.paused ? 0.0 : ServiceDispatcher::Now() - state.resumedAt);
    return static_cast<float>(std::clamp(played / kSpotSeconds, 0.0, 1.0));
}

int AudioAdService::PlayCount() { return state.playCount; }

EventSink& AudioAdService::Sink() {
    static EventSink sink("audioads", "audio-ads-events.jsonl");
    return sink;
}

void AudioAdService::Reset() {
    // The timer and voice must go first, because their ids are lost once state is replaced. A spot
    // cut off here does not call onClose.
    ServiceDispatcher::Cancel(state.endTimer);
    StopVoice();
    state = State{};
    Sink().Clear();
}
