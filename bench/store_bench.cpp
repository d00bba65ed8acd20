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

// A launch: open the file, check it and load every key. The store holds `range(0)` keys of the three
// types in the proportions the game writes them (mostly ints, some floats, a few strings, one long
// list), so the figure follows the number of rows.
static void BM_OpenStore(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "mudline-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot make a temporary directory");
        return;
    }
    std::string error;
    {
        std::unique_ptr<SqliteBackend> backend = SqliteBackend::Open(dir, error);
        if (!backend) {
            state.SkipWithError(error.c_str());
            return;
        }
        SettingsStore::SetBackend(std::move(backend));
        std::string stars = "0";
        for (int n = 1; n < 1000; ++n) stars += ":0";
        SettingsStore::SetString("LevelStars", stars);
        for (int n = 1; n < state.range(0); ++n) {
            std::string key = "Key" + std::to_string(n);
            if (n % 10 == 0) SettingsStore::SetString(key, "Player" + std::to_string(n));
            else if (n % 5 == 0) SettingsStore::SetFloat(key, 0.25f * static_cast<float>(n));
            else SettingsStore::SetInt(key, n);
        }
        SettingsStore::UseMemoryBackend();
    }

    for (auto _ : state) {
        std::unique_ptr<SqliteBackend> backend = SqliteBackend::Open(dir, error);
        if (!backend) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(backend->Find("Key1"));
    }

    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenStore)->Arg(300)->Arg(5000)->Unit(benchmark::kMicrosecond);
