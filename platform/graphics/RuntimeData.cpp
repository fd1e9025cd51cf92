#include "RuntimeData.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A function's static, since packages add their folder from static initialisers of their own.
std::vector<std::string>& AddedDirectories()
{
    static std::vector<std::string> Directories;
    return Directories;
}

#ifdef TICKROW_DATA_FROM_LIBDIR
// The folder of the shared library this code is in, or nothing when it is linked into the
// executable itself. An installed library finds its data from there, wherever its prefix was
// moved to.
[[maybe_unused]] std::optional<fs::path> SharedLibraryFolder(const fs::path& Executable)
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&FontConfigCandidates), &info) == 0 || !info.dli_fname)
        return std::nullopt;
    std::error_code error;
    const fs::path library = fs::canonical(info.dli_fname, error);
    if (error || fs::equivalent(library, Executable, error))
        return std::nullopt;
    return library.parent_path();
}
#endif

} // namespace

void AddRuntimeDataDirectory(const std::string& Directory)
{
    auto& added = AddedDirectories();
    for (const auto& d : added)
        if (d == Directory)
            return;
    added.push_back(Directory);
}

std::vector<std::string> FontConfigCandidates()
{
    std::vector<std::string> r;
    if (const char* env = std::getenv("TICKROW_FONTCONFIG_DIR"); env && *env)
        r.push_back((fs::path(env) / "fonts.conf").string());
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        exe[n] = 0;
        const fs::path dir = fs::path(exe).parent_path();
        r.push_back((dir / "fonts" / "fonts.conf").string());
        r.push_back((dir.parent_path() / "share" / "tickrow" / "fonts" / "fonts.conf").string());
#ifdef TICKROW_DATA_FROM_LIBDIR
        if (const auto library = SharedLibraryFolder(exe))
            r.push_back((*library / TICKROW_DATA_FROM_LIBDIR / "fonts" / "fonts.conf").lexically_normal().string());
#endif
    }
    for (const auto& d : AddedDirectories())
        r.push_back((fs::path(d) / "fonts" / "fonts.conf").string());
#ifdef TICKROW_FONTS_INSTALL_DIR
    r.push_back((fs::path(TICKROW_FONTS_INSTALL_DIR) / "fonts.conf").string());
#endif
    return r;
}
