// Reading the user's locale. Only C and C.UTF-8 come with every system, so the German and
// American cases compile their locales into a scratch folder (LOCPATH) and are skipped where
// the locale sources are missing.

#include "DateUtils.h"
#include "SysUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// glibc keeps the file names of locales loaded through LOCPATH for the life of the process;
// that is not ours to free.
TFormatSettings Read(const char* Name)
{
#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler keep;
#endif
    return FormatSettingsFromLocale(Name);
}

void SetEnv(const char* Name, const char* Value)
{
    if (Value)
        setenv(Name, Value, 1);
    else
        unsetenv(Name);
}

class LocaleEnvironment : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* v : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANG", "LOCPATH"}) {
            const char* old = std::getenv(v);
            FSaved.push_back({v, old ? std::optional<std::string>(old) : std::nullopt});
            unsetenv(v);
        }
    }
    void TearDown() override
    {
        for (auto& [name, value] : FSaved)
            SetEnv(name, value ? value->c_str() : nullptr);
        if (!FDir.empty())
            std::filesystem::remove_all(FDir);
    }

    // Compiles the named locales (de_DE, en_US) into a scratch LOCPATH; false when it cannot.
    bool Compile(std::initializer_list<const char*> Names)
    {
        if (FDir.empty()) {
            std::string tmpl = (std::filesystem::temp_directory_path() / "tickrow-locales-XXXXXX").string();
            if (!mkdtemp(tmpl.data()))
                return false;
            FDir = tmpl;
        }
        for (const char* name : Names) {
            const std::string cmd = "localedef -i " + std::string(name) + " -f UTF-8 " + FDir + "/" + name + ".UTF-8 >/dev/null 2>&1";
            if (std::system(cmd.c_str()) != 0 && !std::filesystem::exists(FDir + "/" + name + ".UTF-8"))
                return false;
        }
        setenv("LOCPATH", FDir.c_str(), 1);
        return true;
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> FSaved;
    std::string FDir;
};

} // namespace

TEST_F(LocaleEnvironment, CAndUnknownLocalesGiveTheInvariantSettings)
{
    for (const char* name : {"C", "POSIX", "C.UTF-8", "xx_YY.UTF-8"}) {
        SCOPED_TRACE(name);
        const TFormatSettings s = FormatSettingsFromLocale(name);
        EXPECT_EQ(s.DecimalSeparator, u'.');
        EXPECT_EQ(s.ThousandSeparator, u',');
        EXPECT_EQ(s.ShortDateFormat, u"M/d/yyyy");
        EXPECT_EQ(s.DateSeparator, u'/');
        EXPECT_EQ(s.LongTimeFormat, u"hh:nn:ss");
    }
    // Nothing set at all: "C".
    EXPECT_EQ(FormatSettingsFromLocale(nullptr).ShortDateFormat, u"M/d/yyyy");
}

TEST_F(LocaleEnvironment, GermanLocaleGivesCommaAndDayFirst)
{
    if (!Compile({"de_DE"}))
        GTEST_SKIP() << "localedef or the de_DE sources are missing";
    const TFormatSettings s = Read("de_DE.UTF-8");
    EXPECT_EQ(s.DecimalSeparator, u',');
    EXPECT_EQ(s.ThousandSeparator, u'.');
    EXPECT_EQ(s.ShortDateFormat, u"dd.mm.yyyy");
    EXPECT_EQ(s.DateSeparator, u'.');
    EXPECT_EQ(s.LongTimeFormat, u"hh:nn:ss");
    EXPECT_EQ(s.ShortTimeFormat, u"hh:nn");
    EXPECT_EQ(s.LongMonthNames[2], S("März"));
    EXPECT_EQ(FloatToStr(1386202.2925, s), u"1386202,2925");
    EXPECT_EQ(DateToStr(EncodeDate(2026, 3, 7), s), u"07.03.2026");
    EXPECT_EQ(StrToDate(u"7.3.2026", s), EncodeDate(2026, 3, 7));
}

TEST_F(LocaleEnvironment, CategoriesAreReadTheWayCProgramsReadThem)
{
    if (!Compile({"de_DE", "en_US"}))
        GTEST_SKIP() << "localedef or the locale sources are missing";
    // LANG alone.
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(Read(nullptr).DecimalSeparator, u',');
    // LC_NUMERIC and LC_TIME override LANG, each for its own part.
    setenv("LC_NUMERIC", "en_US.UTF-8", 1);
    TFormatSettings s = Read(nullptr);
    EXPECT_EQ(s.DecimalSeparator, u'.');
    EXPECT_EQ(s.ShortDateFormat, u"dd.mm.yyyy");
    setenv("LC_TIME", "en_US.UTF-8", 1);
    s = Read(nullptr);
    EXPECT_EQ(s.ShortDateFormat, u"mm/dd/yyyy");
    EXPECT_EQ(s.LongTimeFormat, u"hh:nn:ss AMPM");
    // LC_ALL overrides everything.
    setenv("LC_ALL", "C", 1);
    s = Read(nullptr);
    EXPECT_EQ(s.DecimalSeparator, u'.');
    EXPECT_EQ(s.ShortDateFormat, u"M/d/yyyy");
}

TEST(ConvertCDateFormat, DirectivesTable)
{
    struct {
        const char* C;
        const char16_t* Expected;
    } cases[] = {
        {"%m/%d/%Y", u"mm/dd/yyyy"}, {"%d.%m.%Y", u"dd.mm.yyyy"}, {"%Y-%m-%d", u"yyyy-mm-dd"}, {"%-m/%-d/%y", u"m/d/yy"},
        {"%e %B %Y", u"d mmmm yyyy"}, {"%a %b", u"ddd mmm"}, {"%H:%M:%S", u"hh:nn:ss"}, {"%I:%M:%S %p", u"hh:nn:ss AMPM"},
        {"%T", u"hh:nn:ss"}, {"%F", u"yyyy-mm-dd"}, {"%Y年%m月%d日", u"yyyy年mm月dd日"}, {"%d de %B", u"dd \"d\"\"e\" mmmm"},
        {"%Z %", u" %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.C);
        EXPECT_EQ(ConvertCDateFormat(S(c.C)), c.Expected);
    }
}

TEST_F(LocaleEnvironment, TheGlobalSettingsAreReadAtStartUp)
{
    // The child run: this same test in a process started under a German locale.
    if (const char* expected = std::getenv("TICKROW_EXPECT_DECIMAL")) {
        EXPECT_EQ(FormatSettings.DecimalSeparator, static_cast<char16_t>(expected[0]));
        EXPECT_EQ(FloatToStr(1386202.2925), u"1386202,2925");
        return;
    }
    if (!Compile({"de_DE"}))
        GTEST_SKIP() << "localedef or the de_DE sources are missing";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    // glibc keeps the LOCPATH file names it loaded at start-up; the child only checks values.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 LANG=de_DE.UTF-8 TICKROW_EXPECT_DECIMAL=, '" + self +
                            "' --gtest_filter=LocaleEnvironment.TheGlobalSettingsAreReadAtStartUp >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "the child run failed: " << cmd;
}
