#pragma once
// The command line of the demonstration and of the gallery. One parser reads both; the
// gallery refuses what only the demonstration does (--extended, --write-sample).

#include <optional>
#include <string>
#include <vector>

enum class TBackendChoice { Automatic, Sdl, Headless };

struct TCommandLine {
    TBackendChoice Backend = TBackendChoice::Automatic;
    std::optional<std::string> Screenshot;  // PNG of the main window, then exit
    std::optional<std::string> Style;       // classic, themed or dark
    std::vector<int> Tick;                  // EmpNo values to tick before a screenshot
    std::optional<std::string> Database;    // a connection string, in place of the stored table
    std::optional<std::string> Table;       // the table shown from Database ("employee")
    std::optional<int> LockWait;            // seconds a statement waits for another user's lock
    std::optional<std::string> WriteSample; // a new SQLite file to write the 42 employees to
    bool Extended = false;                  // hide DBGrid1, so that ZelDBGrid1 shows
    bool Version = false;
    bool Help = false;
};

// Raises EConvertError naming the argument that is not understood, or the two that do not
// go together.
TCommandLine ParseCommandLine(const std::vector<std::string>& Arguments);

// The demonstration's --help text.
extern const char* const CommandLineHelp;
