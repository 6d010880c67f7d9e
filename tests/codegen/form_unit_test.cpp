// Forms: property values as the .dfm writes them, and form headers cut
// short anywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "driver/Driver.h"

namespace kestrel {
namespace {

// A form with one control of `vb_class` holding the property line `property`.
std::string FormWith(const std::string& vb_class, const std::string& property) {
  return "VERSION 5.00\r\nBegin VB.Form F\r\n   Begin " + vb_class + " c\r\n      " + property +
         "\r\n   End\r\nEnd\r\n";
}

struct ValueCase {
  const char* vb_class;
  const char* property;
  const char* dfm_line;  // expected in the control's object; empty: not carried
};

TEST(FormUnit, PropertyValues) {
  const ValueCase cases[] = {
      // Twips to pixels, rounded half away from zero.
      {"VB.CommandButton", "Left = 22", "    Left = 1"},
      {"VB.CommandButton", "Left = 23", "    Left = 2"},
      {"VB.CommandButton", "Top = -23", "    Top = -2"},
      // Colours: system colours by name, others as $00BBGGRR.
      {"VB.Label", "BackColor = &H80000018&", "    Color = clInfoBk"},
      {"VB.Label", "BackColor = &H00123456&", "    Color = $00123456"},
      {"VB.Label", "BackColor = 255", "    Color = $000000FF"},
      {"VB.Label", "BackColor = &H800000FF&", ""},
      {"VB.Label", "BackColor = -2147483633", "    Color = clBtnFace"},
      {"VB.Label", "BackColor = -1", ""},
      {"VB.CommandButton", "BackColor = &H00FFFFFF&", ""},  // a TButton has no colour
      // Strings as Delphi quotes them.
      {"VB.Label", "Caption = \"it's\"", "    Caption = 'it''s'"},
      {"VB.Label", "Caption = \"\"", "    Caption = ''"},
      {"VB.Label", "Caption = \"a\tb\"", "    Caption = 'a'#9'b'"},
      {"VB.Label", "Caption = \"say \"\"hi\"\"\"", "    Caption = 'say \"hi\"'"},
      {"VB.Label", "Caption = \"Pic.frx\":0000", ""},
      // Menu shortcuts as the number the VCL stores.
      {"VB.Menu", "Shortcut = ^A", "    ShortCut = 16449"},
      {"VB.Menu", "Shortcut = %{BKSP}", "    ShortCut = 32776"},
      {"VB.Menu", "Shortcut = +{F12}", "    ShortCut = 8315"},
      {"VB.Menu", "Shortcut = {NUMLOCK}", ""},
      // Booleans and enumerations; values out of range are not guessed at.
      {"VB.CheckBox", "Enabled = 0   'False", "    Enabled = False"},
      {"VB.CheckBox", "Value = 3", ""},
      {"VB.TextBox", "Alignment = 2  'Center", "    Alignment = taCenter"},
      {"VB.Timer", "Interval = 1.5", ""},
      {"VB.Label", "FontSize = 12", "    Font.Height = -16"},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(std::string(c.vb_class) + " " + c.property);
    TConversionResult r = ConvertText("F.frm", FormWith(c.vb_class, c.property));
    ASSERT_EQ(r.Report, "");
    const std::string name = std::string(c.property).substr(0, std::string(c.property).find(' '));
    if (*c.dfm_line != '\0') {
      EXPECT_NE(r.Dfm.find(std::string(c.dfm_line) + "\r\n"), std::string::npos) << r.Dfm;
      EXPECT_EQ(r.Unit.find("//   c." + name + " = "), std::string::npos);
    } else {
      // Whatever is not carried over is listed in the unit, with its value.
      EXPECT_NE(r.Unit.find("//   c." + name + " = "), std::string::npos) << r.Unit;
    }
  }
}

std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A form cut at any byte ends in a unit or in one report line, and it has a
// .dfm exactly when it converted.
TEST(FormUnit, HeaderCutAnywhere) {
  namespace fs = std::filesystem;
  for (const char* name : {"MenuBar.frm", "Gauge.ctl", "Handlers.frm"}) {
    const std::string text =
        ReadBytes(fs::path(KESTREL_SOURCE_DIR) / "tests" / "golden" / "forms" / name);
    ASSERT_FALSE(text.empty()) << name;
    for (size_t size = 0; size <= text.size(); ++size) {
      TConversionResult r = ConvertText(name, std::string_view(text).substr(0, size));
      ASSERT_EQ(r.Report.find('\n'), std::string::npos) << name << " cut at " << size;
      ASSERT_EQ(r.Report.empty(), !r.Dfm.empty()) << name << " cut at " << size << ": " << r.Report;
      if (r.Report.empty()) {
        ASSERT_EQ(r.Dfm.compare(r.Dfm.size() - 5, 5, "end\r\n"), 0) << name << " cut at " << size;
      }
    }
  }
}

}  // namespace
}  // namespace kestrel
