// Feeds arbitrary text to the form reader. A description either fails with a positioned
// EFormError and leaves nothing behind, or reads; what reads is written back, and the
// written text must read again and write the same.

#include "Forms.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

class TFuzzRoot : public TComponent {
public:
    using TComponent::TComponent;
};

const TFormClass& FuzzClass()
{
    // TForm, whose start-up registers the platform's classes, may not be linked in: register them
    // here, so that a description may name any of them.
    [[maybe_unused]] static const TClassInfo& platform = RegisterFormClass();
    static const auto cls = TFormClassOf<TFuzzRoot, TComponent>(u"TFuzzRoot");
    return cls;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    std::string written;
    {
        TFuzzRoot root(nullptr);
        try {
            ReadForm(root, FuzzClass(), text, u"fuzz.tfm");
        } catch (const EFormError& e) {
            if (root.ComponentCount() != 0 || e.Line() < 1 || e.Column() < 1)
                __builtin_trap();
            return 0;
        }
        written = WriteForm(root, FuzzClass());
    }
    TFuzzRoot again(nullptr);
    ReadForm(again, FuzzClass(), written, u"written.tfm");
    if (WriteForm(again, FuzzClass()) != written)
        __builtin_trap();
    return 0;
}
