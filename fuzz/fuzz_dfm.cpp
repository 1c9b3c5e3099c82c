// Any bytes as a form description: the reader builds the form or throws a
// FormError that names the form and a line; never a crash, a hang or a leak.
// A form it builds has every published field bound and every value in the
// ranges the reader states.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "vcl/vcl.h"

namespace {

// Publishes the names the program's own windows use, so that their
// descriptions, the seeds, read through.
class TFuzzForm : public TForm {
public:
    explicit TFuzzForm(std::string_view description) : TForm(nullptr) { ReadDescription(description); }

    PublishedTable Published() override
    {
        PublishedTable table{"TForm1", {}, {}};
        for (std::size_t i = 0; i < std::size(kFields); ++i) table.fields.push_back(Field(kFields[i], slots_[i]));
        for (auto name : {"Button1Click", "N2Click", "N4Click", "N5Click", "N7Click", "N8Click",
                          "ComboBox1Change", "FormShow"})
            table.methods.push_back({name, [](TObject*) {}, {}});
        table.methods.push_back({"Edit1KeyPress", {}, [](TObject*, char32_t&) {}});
        return table;
    }

    bool AllBound() const { return std::ranges::none_of(slots_, [](TComponent* slot) { return slot == nullptr; }); }

private:
    static constexpr const char* kFields[] = {
        "Edit1", "Edit2", "Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "ComboBox1", "Button1",
        "MainMenu1", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8", "StringGrid1"};
    TComponent* slots_[std::size(kFields)] = {};
};

void Check(bool condition)
{
    if (!condition) std::abort();
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

void CheckValues(const TControl& control)
{
    ws::Rect bounds = control.BoundsRect();
    for (int value : {bounds.left, bounds.top, bounds.width, bounds.height}) Check(InRange(value, -32767, 32767));
    const TFont& font = control.Font();
    Check(InRange(font.Height, -1000, 1000) && font.Height != 0);
    Check(InRange(font.Charset, 0, 255));
    Check(std::ranges::none_of(font.Name, [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || std::string_view("\x7F'\"\\;{}").find(c) != std::string_view::npos;
    }));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view description(reinterpret_cast<const char*>(data), size);
    try {
        TFuzzForm form(description);
        Check(form.AllBound());
        for (const TControl* control : form.Controls()) CheckValues(*control);
    } catch (const FormError& e) {
        std::string_view what = e.what();
        if (!what.starts_with("TForm1, line ") || what.find(": ") == std::string_view::npos) std::abort();
    }
    return 0;
}
