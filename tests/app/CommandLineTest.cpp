// The program's command line: what each option sets, and refusals that name the argument.

#include "CommandLine.h"

#include "Exceptions.h"
#include "UnicodeString.h"

#include <gtest/gtest.h>

// Most options are parsed alone, so that each result comes from one argument and the remaining
// fields keep their defaults.
TEST(CommandLine, OptionsSetWhatTheySay)
{
    EXPECT_EQ(ParseCommandLine({}).Backend, TBackendChoice::Automatic);
    EXPECT_EQ(ParseCommandLine({"--backend=headless"}).Backend, TBackendChoice::Headless);
    EXPECT_EQ(ParseCommandLine({"--backend=sdl"}).Backend, TBackendChoice::Sdl);
    EXPECT_TRUE(ParseCommandLine({"--version"}).Version);
    EXPECT_TRUE(ParseCommandLine({"--extended"}).Extended);
    EXPECT_FALSE(ParseCommandLine({}).Extended);

    const TCommandLine shot = ParseCommandLine({"--screenshot=a.png", "--style=dark", "--tick=4,11,145"});
    EXPECT_EQ(shot.Screenshot, "a.png");
    EXPECT_EQ(shot.Style, "dark");
    EXPECT_EQ(shot.Tick, (std::vector{4, 11, 145}));
    // --lock-wait is refused without --database, hence the pair.
    EXPECT_EQ(ParseCommandLine({"--database=sqlite:a.db", "--lock-wait=30"}).LockWait, 30);
}

TEST(CommandLine, RefusalsNameTheArgument)
{
    // Named is a fragment the message must contain, not the whole message.
    struct Case {
        std::vector<std::string> Arguments;
        std::string Named;
    };
    // The last two cases fix how huge input is shown. Two dashes and 100000 letters make 100002
    // bytes, of which the first 80 (the dashes and 78 letters) are kept. In the --tick case the
    // argument and the quoted number are each cut, and the 5001 bytes counted are the number's
    // alone.
    const Case cases[] = {
        {{"--backend=x11"}, "'--backend=x11' names no backend"},
        {{"--screenshot="}, "'--screenshot=' needs a file name"},
        {{"--style=pink"}, "'--style=pink' names no style"},
        {{"--tick=4,,11"}, "has '', which is no EmpNo"},
        {{"--tick=4x"}, "has '4x', which is no EmpNo"},
        {{"--database=sqlite:a.db", "--lock-wait=0"}, "'--lock-wait=0' needs a whole number of seconds"},
        {{"--database=sqlite:a.db", "--lock-wait=5s"}, "not '5s'"},
        {{"--lock-wait=5"}, "--lock-wait is for the statements of --database"},
        {{"--verbose"}, "'--verbose' is not an option"},
        {{"--backend=sdl", "--screenshot=a.png"}, "does not go with --backend=sdl"},
        {{"--screenshot=a.png", "--screenshot=b.png"}, "'--screenshot=b.png' is a second --screenshot"},
        {{"--" + std::string(100000, 'x')}, "'--" + std::string(78, 'x') + "... (100002 bytes)' is not an option"},
        {{"--tick=" + std::string(5000, '7') + "y"}, "(5001 bytes)', which is no EmpNo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Named.substr(0, 80));
        try {
            ParseCommandLine(c.Arguments);
            // Reached only when the parser returns normally; an exception of another type is not
            // caught below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& e) {
            EXPECT_NE(StringToUTF8(e.Message()).find(c.Named), std::string::npos) << e.what();
            // The bound holds only if both quoted parts are cut: the long --tick case then gives
            // roughly 235 characters instead of over 10000.
            EXPECT_LT(e.Message().size(), 300u);
        }
    }
}
