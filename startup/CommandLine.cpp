/*
 * Turns the program's arguments into a TCommandLine and refuses what it cannot make sense of.
 * ParseCommandLine goes over the arguments once, left to right, and checks which options go
 * together after the last one, so those checks do not depend on order. The first fault ends the
 * parse with an EConvertError, so a caller gets a complete result or none. Nothing is printed
 * here: --help and --version only set flags, and a bad argument beside them is still refused.
 */
#include "CommandLine.h"

#include "Exceptions.h"
#include "SysUtils.h"

// The defaults named in this text (employee, 5 seconds) are not filled in by the parser, which
// leaves Table and LockWait empty when they are not given.
const char* const CommandLineHelp =
    "Usage: tickrow-demo [options]\n"
    "  --backend=sdl|headless  where the window opens (sdl: a real window, the default when a\n"
    "                          display is there; headless: the virtual desktop)\n"
    "  --screenshot=FILE       start on the headless desktop, write a PNG of the main window\n"
    "                          to FILE and exit\n"
    "  --style=classic|themed|dark\n"
    "                          the look: classic controls, themed (the default) or the dark style\n"
    "  --tick=EMPNO[,EMPNO...] tick these records (in the grid that shows) before the screenshot\n"
    "  --database=CONNECTION   show a table of a database instead of the stored one:\n"
    "                          sqlite:FILE or postgresql://USER@HOST/DATABASE\n"
    "  --table=NAME            the table shown from --database (default: employee)\n"
    "  --lock-wait=SECONDS     how long a statement waits for another user's lock before it\n"
    "                          gives up with a message (default: 5)\n"
    "  --write-sample=FILE     write the 42 employees to a new SQLite file as table employee\n"
    "                          and exit\n"
    "  --extended              show the extended grid that lies behind the check-box grid\n"
    "                          (the check-box grid is hidden once the window is created)\n"
    "  --version               print the version and exit\n"
    "  --help                  print this text and exit\n";

namespace {

// Argument must begin with Prefix, which the callers have checked. With nothing after the equals
// sign the result is empty, not an error, so each caller decides about that.
std::string ValueOf(const std::string& Argument, const std::string& Prefix)
{
    return Argument.substr(Prefix.size());
}

// An argument as the error message shows it: a huge one is cut (on a character boundary).
std::string Shown(const std::string& Argument)
{
    constexpr std::size_t Most = 80;
    if (Argument.size() <= Most)
        return Argument;
    // Argument[cut] is the first byte left out. While it is a UTF-8 continuation byte the cut
    // moves back: with 79 ASCII bytes and then a two-byte character, byte 80 is a continuation, so
    // the cut becomes 79 and the whole character goes.
    std::size_t cut = Most;
    while (cut > 0 && (static_cast<unsigned char>(Argument[cut]) & 0xC0) == 0x80)
        --cut;
    return Argument.substr(0, cut) + "... (" + std::to_string(Argument.size()) + " bytes)";
}

// Only Argument is shortened here; a caller that quotes part of it in Why passes that part through
// Shown itself.
[[noreturn]] void Reject(const std::string& Argument, const std::string& Why)
{
    throw EConvertError(UTF8ToString("Command line: '" + Shown(Argument) + "' " + Why));
}

} // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& Arguments)
{
    TCommandLine r;
    for (const std::string& a : Arguments) {
        if (a == "--version") {
            r.Version = true;
        } else if (a == "--extended") {
            r.Extended = true;
        } else if (a == "--help" || a == "-h") {
            r.Help = true;
        } else if (a.rfind("--backend=", 0) == 0) {
            const std::string v = ValueOf(a, "--backend=");
            if (v == "sdl")
                r.Backend = TBackendChoice::Sdl;
            else if (v == "headless")
                r.Backend = TBackendChoice::Headless;
            else
                Reject(a, "names no backend (sdl or headless)");
        } else if (a.rfind("--screenshot=", 0) == 0) {
            // A repeated --screenshot is refused, whereas a repeated --style, --database or
            // --table replaces the earlier value.
            if (r.Screenshot)
                Reject(a, "is a second --screenshot; the program writes one picture");
            r.Screenshot = ValueOf(a, "--screenshot=");
            if (r.Screenshot->empty())
                Reject(a, "needs a file name");
        } else if (a.rfind("--style=", 0) == 0) {
            r.Style = ValueOf(a, "--style=");
            // Checked here because ApplyStyle does nothing for a name it does not know.
            if (*r.Style != "classic" && *r.Style != "themed" && *r.Style != "dark")
                Reject(a, "names no style (classic, themed or dark)");
        } else if (a.rfind("--tick=", 0) == 0) {
            std::size_t start = 0;
            const std::string v = ValueOf(a, "--tick=");
            // For "4,11" the comma at 1 gives "4" and start 2; no further comma is found, so "11"
            // is the last. The test admits start == size, so an empty value or a trailing comma
            // yields an empty number to refuse instead of being passed over.
            while (start <= v.size()) {
                const std::size_t comma = v.find(',', start);
                const std::string number = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                int value = 0;
                if (!TryStrToInt(UTF8ToString(number), value))
                    Reject(a, "has '" + Shown(number) + "', which is no EmpNo");
                // Values add up over several --tick options, in written order and with duplicates
                // kept.
                r.Tick.push_back(value);
                if (comma == std::string::npos)
                    break;
                start = comma + 1;
            }
        } else if (a.rfind("--database=", 0) == 0) {
            r.Database = ValueOf(a, "--database=");
            if (r.Database->empty())
                Reject(a, "needs a connection string (sqlite:FILE or postgresql://USER@HOST/DATABASE)");
        } else if (a.rfind("--table=", 0) == 0) {
            r.Table = ValueOf(a, "--table=");
            if (r.Table->empty())
                Reject(a, "needs a table name");
        } else if (a.rfind("--lock-wait=", 0) == 0) {
            const std::string number = ValueOf(a, "--lock-wait=");
            int value = 0;
            // The upper bound, one day, also keeps the later conversion to milliseconds (86400 *
            // 1000) within an int.
            if (!TryStrToInt(UTF8ToString(number), value) || value <= 0 || value > 24 * 60 * 60)
                Reject(a, "needs a whole number of seconds from 1 to 86400, not '" + Shown(number) + "'");
            r.LockWait = value;
        } else if (a.rfind("--write-sample=", 0) == 0) {
            r.WriteSample = ValueOf(a, "--write-sample=");
            if (r.WriteSample->empty())
                Reject(a, "needs a file name");
        } else {
            // An option written without its equals sign, such as a bare --table, ends up here too.
            Reject(a, "is not an option (see --help)");
        }
    }
    // Only an SDL backend asked for by name conflicts. Backend may still be Automatic beside a
    // Screenshot and is not changed to Headless here.
    if (r.Screenshot && r.Backend == TBackendChoice::Sdl)
        throw EConvertError(u"Command line: --screenshot draws on the headless desktop and does not go with --backend=sdl");
    if (r.Table && !r.Database)
        throw EConvertError(u"Command line: --table names a table of --database, which is missing");
    if (r.LockWait && !r.Database)
        throw EConvertError(u"Command line: --lock-wait is for the statements of --database, which is missing");
    // --table and --lock-wait need no mention: without --database they were refused above, and
    // with it they are refused here.
    if (r.WriteSample && (r.Database || r.Screenshot))
        throw EConvertError(u"Command line: --write-sample writes a file and exits; it goes with neither --database nor --screenshot");
    return r;
}
