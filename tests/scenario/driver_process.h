#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The real game binary started with --driver (and --headless unless a window is
// wanted), talked to over pipes, for scenario tests. Standard error goes to a file.
class DriverProcess {
public:
    DriverProcess(const std::string& dataDir, const std::vector<std::string>& extraArgs = {}, bool headless = true);
    ~DriverProcess();

    nlohmann::json Send(const nlohmann::json& command) { return SendRaw(command.dump()); }
    nlohmann::json SendRaw(const std::string& line);
    // One line out and the answer line back as text, unparsed; empty when the game is gone.
    std::string Exchange(const std::string& line);
    // Sends a signal to the game, as a desktop's session end would.
    void Signal(int signal);
    // A registered field's value (class-level fields need no path), or null when it cannot be read.
    nlohmann::json Get(const std::string& component, const std::string& field);
    // Steps until the field equals `value` (path empty: the one object carrying the component).
    bool WaitFor(const std::string& path, const std::string& component, const std::string& field,
                 const nlohmann::json& value, double seconds);
    // Sends quit (unless already gone), closes the pipes and returns the exit code.
    int Finish();
    // Ends the game at once with SIGKILL, as a crash or a killed app would, and reaps it.
    void Kill();
    std::string StderrText() const;

private:
    int pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
    std::string stderrPath_;
};

// A fresh empty folder under the system temp directory.
std::string MakeTempDir();

// The windows a player meets on the way back to the menu after a won level: the gift window is
// left with Continue (a full gift with "No, thanks"); then the collection window, which its first
// showing opens over the menu, is closed. Each returns false when the game never got there.
bool PassGiftWindow(DriverProcess& game, double seconds = 12);
bool CloseCollectionWindow(DriverProcess& game);
// A player who does not take the test drive offered at an even level's start: the offer's skip,
// as its button calls it. Nothing when no offer is open.
void DeclineTestDrive(DriverProcess& game);
// The same player on level 5: the opponent's car window, lent after a loss or given after a win,
// skipped as its skip button does. Nothing when it is not open.
void DeclineOpponentCar(DriverProcess& game);
// And after a roulette's bonus prize: the bonus-level offer's skip, once it shows (3 s after the
// offer opens, which may be up to `seconds` away). False when no offer came.
bool DeclineBonusLevel(DriverProcess& game, double seconds);
