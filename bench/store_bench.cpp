#include "platform/store/settings_store.h"
#include "platform/store/sqlite_backend.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

// One SaveCurrency on the real file: the eight balances written in a frame, committed at its end.
// The balances change every time so every frame really writes.
static void BM_SaveCurrency(benchmark::State& state) {
    static const char* const keys[] = {"SoftCurrency1", "SoftCurrency2", "SoftCurrency3", "HardCurrency1",
                                       "HardCurrency2", "HardCurrency3", "HardCurrency4", "HardCurrency5"};
    std::string dir = (std::filesystem::temp_directory_path() / "mudline-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot make a temporary directory");
        return;
    }
    std::string error;
    std::unique_ptr<SqliteBackend> backend = SqliteBackend::Open(dir, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    SettingsStore::SetBackend(std::move(backend));

    int balance = 0;
    for (auto _ : state) {
        ++balance;
        for (const char* key : keys) SettingsStore::SetInt(key, balance);
        SettingsStore::EndFrame();
    }

    SettingsStore::UseMemoryBackend();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveCurrency)->Unit(benchmark::kMicrosecond);
