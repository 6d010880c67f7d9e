// Forms and user controls: VB controls and their properties become VCL
// components in Delphi's text form format; event handler routines are
// named and, where the VCL event passes only the sender, wired.
#include "codegen/vbFormUnit.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>

namespace kestrel {

namespace {

// The VB control classes the VCL has a counterpart for; kOther becomes a
// TPanel placeholder.
enum TControlKind {
  kForm,
  kUserControl,
  kButton,
  kLabel,
  kTextBox,
  kCheckBox,
  kOption,
  kFrame,
  kListBox,
  kComboBox,
  kPictureBox,
  kImage,
  kTimer,
  kHScroll,
  kVScroll,
  kShape,
  kLine,
  kMenu,
  kDrive,
  kDir,
  kFile,
  kOther
};

struct TClassEntry {
  const char* Vb;
  TControlKind Kind;
};

constexpr TClassEntry kClasses[] = {
    {"VB.Form", kForm},
    {"VB.MDIForm", kForm},
    {"VB.UserControl", kUserControl},
    {"VB.CommandButton", kButton},
    {"VB.Label", kLabel},
    {"VB.TextBox", kTextBox},
    {"VB.CheckBox", kCheckBox},
    {"VB.OptionButton", kOption},
    {"VB.Frame", kFrame},
    {"VB.ListBox", kListBox},
    {"VB.ComboBox", kComboBox},
    {"VB.PictureBox", kPictureBox},
    {"VB.Image", kImage},
    {"VB.Timer", kTimer},
    {"VB.HScrollBar", kHScroll},
    {"VB.VScrollBar", kVScroll},
    {"VB.Shape", kShape},
    {"VB.Line", kLine},
    {"VB.Menu", kMenu},
    {"VB.DriveListBox", kDrive},
    {"VB.DirListBox", kDir},
    {"VB.FileListBox", kFile},
};

TControlKind KindOf(const TvbFormObject& object) {
  for (const TClassEntry& e : kClasses)
    if (SameName(object.ClassName, e.Vb)) return e.Kind;
  return kOther;
}

bool IsMultiLine(const TvbFormObject& object);

const char* VclClassOf(const TvbFormObject& object) {
  switch (KindOf(object)) {
    case kButton:
      return "TButton";
    case kLabel:
      return "TLabel";
    case kTextBox:
      return IsMultiLine(object) ? "TMemo" : "TEdit";
    case kCheckBox:
      return "TCheckBox";
    case kOption:
      return "TRadioButton";
    case kFrame:
      return "TGroupBox";
    case kListBox:
      return "TListBox";
    case kComboBox:
      return "TComboBox";
    case kPictureBox:
      return object.Children.empty() ? "TImage" : "TPanel";
    case kImage:
      return "TImage";
    case kTimer:
      return "TTimer";
    case kHScroll:
    case kVScroll:
      return "TScrollBar";
    case kShape:
      return "TShape";
    case kLine:
      return "TBevel";
    case kMenu:
      return "TMenuItem";
    case kDrive:
      return "TDriveComboBox";
    case kDir:
      return "TDirectoryListBox";
    case kFile:
      return "TFileListBox";
    case kForm:
      return "TForm";
    case kUserControl:
      return "TFrame";
    case kOther:
      break;
  }
  return "TPanel";
}

// The unit each component class is declared in, beyond the ones every form uses.
const char* UnitOf(std::string_view vcl_class) {
  if (vcl_class == "TPanel" || vcl_class == "TImage" || vcl_class == "TTimer" ||
      vcl_class == "TShape" || vcl_class == "TBevel")
    return "ExtCtrls";
  if (vcl_class == "TMainMenu" || vcl_class == "TMenuItem") return "Menus";
  if (vcl_class == "TDriveComboBox" || vcl_class == "TDirectoryListBox" ||
      vcl_class == "TFileListBox")
    return "FileCtrl";
  return "StdCtrls";
}

// --- reading VB property values ---

bool ParseNumber(std::string_view text, double& value) {
  while (!text.empty() && text.back() == '&') text.remove_suffix(1);  // &H...& and 5&
  if (text.empty()) return false;
  if (text.size() > 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h')) {
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data() + 2, text.data() + text.size(), v, 16);
    if (ec != std::errc() || end != text.data() + text.size() || v > 0xFFFFFFFFu) return false;
    value = static_cast<double>(v);
    return true;
  }
  // Always "." as the decimal separator, whatever the locale.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value) &&
         std::fabs(value) < 1e12;
}

bool ParseInteger(std::string_view text, long& value) {
  double d;
  if (!ParseNumber(text, d) || d != std::floor(d)) return false;
  value = static_cast<long>(d);
  return true;
}

// A VB string value ("..." with doubled quotes) as its bytes; false for
// anything else, a .frx reference included.
bool ParseString(std::string_view text, std::string& value) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
  value.clear();
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] == '"') {
      if (i + 2 >= text.size() || text[i + 1] != '"') return false;
      ++i;
    }
    value += text[i];
  }
  return true;
}

bool ParseBoolean(std::string_view text, bool& value) {
  long v;
  if (ParseInteger(text, v)) {
    value = v != 0;
    return true;
  }
  if (SameName(text, "True") || SameName(text, "False")) {
    value = SameName(text, "True");
    return true;
  }
  return false;
}

// --- writing .dfm values ---

// A string as Delphi quotes it: printable bytes between quotes (quotes
// doubled), control characters as #n.
std::string DfmString(std::string_view bytes) {
  std::string out;
  bool quoted = false;
  for (char c : bytes) {
    auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) {
      if (quoted) out += '\'';
      quoted = false;
      out += '#';
      out += std::to_string(u);
    } else {
      if (!quoted) out += '\'';
      quoted = true;
      if (c == '\'') out += '\'';
      out += c;
    }
  }
  if (quoted) out += '\'';
  if (out.empty()) out = "''";
  return out;
}

long Pixels(double twips) { return std::lround(twips / 15.0); }

// VB's system colours (&H800000nn&) by their index.
constexpr const char* kSystemColors[] = {"clScrollBar",
                                         "clBackground",
                                         "clActiveCaption",
                                         "clInactiveCaption",
                                         "clMenu",
                                         "clWindow",
                                         "clWindowFrame",
                                         "clMenuText",
                                         "clWindowText",
                                         "clCaptionText",
                                         "clActiveBorder",
                                         "clInactiveBorder",
                                         "clAppWorkSpace",
                                         "clHighlight",
                                         "clHighlightText",
                                         "clBtnFace",
                                         "clBtnShadow",
                                         "clGrayText",
                                         "clBtnText",
                                         "clInactiveCaptionText",
                                         "clBtnHighlight",
                                         "cl3DDkShadow",
                                         "cl3DLight",
                                         "clInfoText",
                                         "clInfoBk",
                                         nullptr,
                                         "clHotLight",
                                         "clGradientActiveCaption",
                                         "clGradientInactiveCaption",
                                         "clMenuHighlight",
                                         "clMenuBar"};

bool DfmColor(std::string_view text, std::string& out) {
  double d;
  if (!ParseNumber(text, d) || d < -2147483648.0 || d > 4294967295.0 || d != std::floor(d))
    return false;
  // Older files write a system colour as a negative number: -2147483633.
  auto v = d < 0 ? static_cast<uint32_t>(static_cast<int32_t>(d)) : static_cast<uint32_t>(d);
  if ((v & 0xFFFFFF00u) == 0x80000000u) {
    uint32_t index = v & 0xFFu;
    if (index >= std::size(kSystemColors) || kSystemColors[index] == nullptr) return false;
    out = kSystemColors[index];
    return true;
  }
  if (v > 0xFFFFFFu) return false;
  char buf[16];
  std::snprintf(buf, sizeof buf, "$00%06X", static_cast<unsigned>(v));
  out = buf;
  return true;
}

// A menu shortcut as VB writes it (^S, +{F5}, %{BKSP}) as the number the
// VCL stores: the virtual key plus $2000 Shift, $4000 Ctrl, $8000 Alt.
bool DfmShortCut(std::string_view text, long& value) {
  long mods = 0;
  size_t i = 0;
  for (; i < text.size(); ++i) {
    if (text[i] == '^')
      mods |= 0x4000;
    else if (text[i] == '+')
      mods |= 0x2000;
    else if (text[i] == '%')
      mods |= 0x8000;
    else
      break;
  }
  std::string_view key = text.substr(i);
  long vk = 0;
  if (key.size() == 1 && ((key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9'))) {
    vk = key[0];
  } else if (key.size() > 2 && key.front() == '{' && key.back() == '}') {
    std::string_view name = key.substr(1, key.size() - 2);
    struct Key {
      const char* Name;
      long Vk;
    };
    static constexpr Key kKeys[] = {{"BKSP", 0x08},  {"BACKSPACE", 0x08}, {"TAB", 0x09},
                                    {"ENTER", 0x0D}, {"ESC", 0x1B},       {"INSERT", 0x2D},
                                    {"DEL", 0x2E},   {"DELETE", 0x2E},    {"HOME", 0x24},
                                    {"END", 0x23},   {"PGUP", 0x21},      {"PGDN", 0x22}};
    for (const Key& k : kKeys)
      if (SameName(name, k.Name)) vk = k.Vk;
    long n = 0;
    if (vk == 0 && name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
      auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
      if (ec == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 24) vk = 0x6F + n;
    }
  }
  if (vk == 0) return false;
  value = mods + vk;
  return true;
}

bool IsMultiLine(const TvbFormObject& object) {
  const TvbFormProperty* p = object.Find("MultiLine");
  bool multi = false;
  return p != nullptr && ParseBoolean(p->Value, multi) && multi;
}

// --- events ---

struct TEventEntry {
  const char* Vb;
  const char* Vcl;
  bool SenderOnly;  // the VCL event passes ( Sender : TObject ) alone
};

constexpr TEventEntry kEvents[] = {
    {"Click", "OnClick", true},
    {"DblClick", "OnDblClick", true},
    {"Change", "OnChange", true},
    {"GotFocus", "OnEnter", true},
    {"LostFocus", "OnExit", true},
    {"Load", "OnCreate", true},
    {"Activate", "OnActivate", true},
    {"Deactivate", "OnDeactivate", true},
    {"Resize", "OnResize", true},
    {"Paint", "OnPaint", true},
    {"Terminate", "OnDestroy", true},
    {"Timer", "OnTimer", true},
    {"KeyPress", "OnKeyPress", false},
    {"KeyDown", "OnKeyDown", false},
    {"KeyUp", "OnKeyUp", false},
    {"MouseDown", "OnMouseDown", false},
    {"MouseUp", "OnMouseUp", false},
    {"MouseMove", "OnMouseMove", false},
    {"QueryUnload", "OnCloseQuery", false},
    {"Unload", "OnClose", false},
    {"Scroll", "OnScroll", false},
    {"DragDrop", "OnDragDrop", false},
    {"DragOver", "OnDragOver", false},
};

const TEventEntry* EventOf(std::string_view vb_event) {
  for (const TEventEntry& e : kEvents)
    if (SameName(vb_event, e.Vb)) return &e;
  return nullptr;
}

// Whether the VCL class publishes a sender-only event: a handler is wired
// only where the component has the event.
bool HasEvent(std::string_view vcl_class, std::string_view event) {
  struct Entry {
    const char* Class;
    const char* Events;  // blank-separated, with blanks around
  };
  static constexpr Entry kTable[] = {
      {"TForm", " OnClick OnDblClick OnCreate OnDestroy OnActivate OnDeactivate OnResize OnPaint "},
      {"TFrame", " OnClick OnDblClick OnEnter OnExit OnResize "},
      {"TButton", " OnClick OnEnter OnExit "},
      {"TLabel", " OnClick OnDblClick "},
      {"TEdit", " OnClick OnDblClick OnChange OnEnter OnExit "},
      {"TMemo", " OnClick OnDblClick OnChange OnEnter OnExit "},
      {"TCheckBox", " OnClick OnEnter OnExit "},
      {"TRadioButton", " OnClick OnDblClick OnEnter OnExit "},
      {"TGroupBox", " OnClick OnDblClick OnEnter OnExit "},
      {"TListBox", " OnClick OnDblClick OnEnter OnExit "},
      {"TComboBox", " OnClick OnDblClick OnChange OnEnter OnExit "},
      {"TPanel", " OnClick OnDblClick OnEnter OnExit OnResize "},
      {"TImage", " OnClick OnDblClick "},
      {"TTimer", " OnTimer "},
      {"TScrollBar", " OnChange OnEnter OnExit "},
      {"TMenuItem", " OnClick "},
      {"TDriveComboBox", " OnClick OnDblClick OnChange OnEnter OnExit "},
      {"TDirectoryListBox", " OnClick OnDblClick OnChange OnEnter OnExit "},
      {"TFileListBox", " OnClick OnDblClick OnChange OnEnter OnExit "},
  };
  for (const Entry& e : kTable)
    if (vcl_class == e.Class)
      return std::string_view(e.Events).find(" " + std::string(event) + " ") !=
             std::string_view::npos;
  return false;
}

bool IsPlainIdentifier(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

// --- the .dfm ---

class TDfmBuilder {
 public:
  TDfmBuilder(TvbFormUnit& unit, const TvbFormHeader& header, const std::string& class_name)
      : unit_(unit), header_(header), class_name_(class_name) {}

  void NameComponents();
  void BindHandlers(TvbModuleDef& module);
  void Write();

 private:
  struct TComponent {
    std::string Name;   // Delphi name: cmdOK, cmdOp_1
    std::string Class;  // VCL class
  };
  // The controls of one VB name: one, or the elements of a control array.
  struct TVbName {
    std::vector<const TvbFormObject*> Objects;
    bool IsArray = false;
  };

  void CollectNames(const TvbFormObject& object);
  void WriteObject(const TvbFormObject& object, int level);
  void WriteMenuBar(const std::vector<const TvbFormObject*>& menus, int level);
  void WriteProperties(const TvbFormObject& object, int level);
  void WriteEvents(const TvbFormObject& object, int level);
  void Line(int level, const std::string& text);
  void Drop(const TvbFormObject& object, const TvbFormProperty& p);
  std::string VbName(const TvbFormObject& object) const;

  TvbFormUnit& unit_;
  const TvbFormHeader& header_;
  std::string class_name_;
  std::map<const TvbFormObject*, TComponent> components_;
  std::map<std::string, TVbName> names_;  // by lower-case VB name
  std::string menu_bar_;                  // the TMainMenu's name, when there are menus
  // Wired handlers by component: event, handler name.
  std::map<const TvbFormObject*, std::vector<std::pair<std::string, std::string>>> wired_;
};

void TDfmBuilder::CollectNames(const TvbFormObject& object) {
  TVbName& entry = names_[AsciiLowered(object.Name)];
  entry.Objects.push_back(&object);
  if (object.Index() >= 0) entry.IsArray = true;
  std::string name = object.Name.str();
  if (object.Index() >= 0) name += "_" + std::to_string(object.Index());
  components_[&object] = {name, VclClassOf(object)};
  if (KindOf(object) == kOther)
    unit_.Placeholders.push_back(name + " (" + object.ClassName.str() + ")");
  for (const auto& child : object.Children) CollectNames(*child);
}

void TDfmBuilder::NameComponents() {
  const TvbFormObject& root = *header_.Root;
  for (const auto& child : root.Children) CollectNames(*child);
  bool any_menu = false;
  for (const auto& child : root.Children) any_menu = any_menu || KindOf(*child) == kMenu;
  if (any_menu) {
    // The VB form holds its menus itself; the VCL needs a menu bar component.
    menu_bar_ = "MainMenu1";
    for (int n = 2; names_.count(AsciiLowered(menu_bar_)) != 0; ++n)
      menu_bar_ = "MainMenu" + std::to_string(n);
  }
  // Fields in the order of the .dfm, where the menu bar stands at the first menu.
  std::set<std::string> units;
  auto add_field = [&](const std::string& name, const std::string& cls) {
    unit_.Fields.emplace_back(name, cls);
    units.insert(UnitOf(cls));
  };
  bool menu_bar_listed = false;
  auto walk = [&](auto& self, const TvbFormObject& object) -> void {
    if (KindOf(object) == kMenu && !menu_bar_listed && !menu_bar_.empty()) {
      add_field(menu_bar_, "TMainMenu");
      menu_bar_listed = true;
    }
    const TComponent& c = components_[&object];
    add_field(c.Name, c.Class);
    for (const auto& child : object.Children) self(self, *child);
  };
  for (const auto& child : root.Children) walk(walk, *child);
  for (const char* u : {"StdCtrls", "ExtCtrls", "Menus", "FileCtrl"})
    if (units.count(u) != 0) unit_.Units.push_back(u);
}

// Control_Event routines, with Form_ and UserControl_ for the form itself.
void TDfmBuilder::BindHandlers(TvbModuleDef& module) {
  const TvbFormObject& root = *header_.Root;
  const bool user_control = unit_.IsUserControl;
  for (const auto& fn : module.Routines) {
    std::string_view name(fn->Name);
    size_t bar = name.rfind('_');
    if (bar == std::string_view::npos || bar == 0 || bar + 1 == name.size()) continue;
    std::string_view control = name.substr(0, bar);
    std::string_view event = name.substr(bar + 1);
    const TVbName* vb = nullptr;
    const TvbFormObject* target = nullptr;
    std::string prefix;  // of the Delphi name
    std::string vcl_class;
    if (SameName(control, user_control ? "UserControl" : "Form")) {
      target = &root;
      prefix = user_control ? "Frame" : "Form";
      vcl_class = unit_.BaseClass;
    } else {
      auto it = names_.find(AsciiLowered(control));
      if (it == names_.end()) continue;
      vb = &it->second;
      target = vb->Objects.front();
      prefix = target->Name;
      vcl_class = components_[target].Class;
    }
    const TEventEntry* entry = EventOf(event);
    std::string vcl_event = entry != nullptr ? entry->Vcl : "On" + std::string(event);
    TvbEventHandler handler;
    handler.Routine = fn;
    fn->DelphiName = prefix + vcl_event.substr(2);
    std::string where = target == &root ? vcl_event : components_[target].Name + "." + vcl_event;
    if (vb != nullptr && vb->IsArray) {
      where.clear();
      for (const TvbFormObject* o : vb->Objects)
        where += (where.empty() ? "" : ", ") + components_[o].Name + "." + vcl_event;
    }
    const bool has_event = HasEvent(vcl_class, vcl_event);
    if (entry != nullptr && entry->SenderOnly && has_event && fn->ParamCount() == 0 &&
        (vb == nullptr || !vb->IsArray) && !fn->Type &&
        IsPlainIdentifier(std::string_view(fn->DelphiName))) {
      handler.Wired = true;
      wired_[target].emplace_back(vcl_event, std::string(std::string_view(fn->DelphiName)));
    } else if (entry == nullptr && target == &root) {
      handler.Marker = "no VCL event for " + std::string(name);
    } else if (entry != nullptr && entry->SenderOnly && !has_event) {
      handler.Marker = where + " (not on " + vcl_class + ")";
    } else {
      handler.Marker = where;
    }
    unit_.Handlers.push_back(std::move(handler));
  }
}

void TDfmBuilder::Line(int level, const std::string& text) {
  unit_.Dfm.append(static_cast<size_t>(level) * 2, ' ');
  unit_.Dfm += text;
  unit_.Dfm += "\r\n";
}

std::string TDfmBuilder::VbName(const TvbFormObject& object) const {
  long index = object.Index();
  return index >= 0 ? object.Name + "(" + std::to_string(index) + ")" : object.Name.str();
}

void TDfmBuilder::Drop(const TvbFormObject& object, const TvbFormProperty& p) {
  unit_.NotCarried.push_back(VbName(object) + "." + p.Name + " = " + p.Value);
}

void TDfmBuilder::Write() {
  const TvbFormObject& root = *header_.Root;
  Line(0, "object " + root.Name + ": " + class_name_);
  WriteProperties(root, 1);
  WriteEvents(root, 1);
  std::vector<const TvbFormObject*> menus;
  for (const auto& child : root.Children)
    if (KindOf(*child) == kMenu) menus.push_back(child);
  bool menu_written = false;
  for (const auto& child : root.Children) {
    if (KindOf(*child) == kMenu) {
      if (!menu_written) WriteMenuBar(menus, 1);
      menu_written = true;
      continue;
    }
    WriteObject(*child, 1);
  }
  Line(0, "end");
}

void TDfmBuilder::WriteMenuBar(const std::vector<const TvbFormObject*>& menus, int level) {
  Line(level, "object " + menu_bar_ + ": TMainMenu");
  for (const TvbFormObject* menu : menus) WriteObject(*menu, level + 1);
  Line(level, "end");
}

void TDfmBuilder::WriteObject(const TvbFormObject& object, int level) {
  const TComponent& c = components_[&object];
  Line(level, "object " + c.Name + ": " + c.Class);
  WriteProperties(object, level + 1);
  WriteEvents(object, level + 1);
  for (const auto& child : object.Children) WriteObject(*child, level + 1);
  Line(level, "end");
}

void TDfmBuilder::WriteEvents(const TvbFormObject& object, int level) {
  auto it = wired_.find(&object);
  if (it == wired_.end()) return;
  for (const auto& [event, handler] : it->second) Line(level, event + " = " + handler);
}

// What a control's class publishes, for the properties shared by many.
struct TTraits {
  bool Font, Color, TabOrder, Hint, Enabled, Visible, Caption;
};

TTraits TraitsOf(TControlKind kind, bool container_picture) {
  switch (kind) {
    case kForm:
      return {true, true, false, true, true, true, true};
    case kUserControl:
      return {true, true, false, true, true, true, false};
    case kButton:
      return {true, false, true, true, true, true, true};
    case kLabel:
      return {true, true, false, true, true, true, true};
    case kTextBox:
    case kListBox:
    case kComboBox:
    case kDrive:
    case kDir:
    case kFile:
      return {true, true, true, true, true, true, false};
    case kCheckBox:
    case kOption:
    case kFrame:
      return {true, true, true, true, true, true, true};
    case kPictureBox:
      return container_picture ? TTraits{true, true, true, true, true, true, false}
                               : TTraits{false, false, false, true, true, true, false};
    case kImage:
      return {false, false, false, true, true, true, false};
    case kTimer:
      return {false, false, false, false, true, false, false};
    case kHScroll:
    case kVScroll:
      return {false, false, true, true, true, true, false};
    case kShape:
      return {false, false, false, true, true, true, false};
    case kLine:
      return {false, false, false, true, false, true, false};
    case kMenu:
      return {false, false, false, false, true, true, true};
    case kOther:
      return {true, true, true, true, true, true, false};
  }
  return {};
}

void TDfmBuilder::WriteProperties(const TvbFormObject& object, int level) {
  const TControlKind kind = KindOf(object);
  const bool root = &object == header_.Root;
  const std::string vcl = root ? unit_.BaseClass : components_[&object].Class;
  const TTraits traits = TraitsOf(kind, vcl == "TPanel");
  std::vector<std::string> out;  // property lines in the order of the VB file
  auto put = [&](std::string_view name, std::string_view value) {
    std::string line(name);
    line += " = ";
    line += value;
    out.push_back(std::move(line));
  };

  // Font parts, gathered from a Font group or the older FontXxx properties.
  std::string font_name, font_color;
  double font_size = 0;
  long charset = -1;
  bool any_font = false, bold = false, italic = false, underline = false, strike = false;
  bool wrote_hint = false;
  bool border_icons = false, system_menu = true, minimize = true, maximize = true;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool has_line = false;

  if (kind == kHScroll || kind == kVScroll) {
    put("Kind", kind == kHScroll ? "sbHorizontal" : "sbVertical");
  }
  if (kind == kOther) put("Caption", DfmString(object.ClassName));
  for (const TvbFormProperty& p : object.Properties) {
    const std::string n = AsciiLowered(p.Name);
    std::string s;
    double d = 0;
    long l = 0;
    bool b = false;
    bool ok = false;
    if (n == "index" || n == "_extentx" || n == "_extenty" ||
        (n == "multiline" && kind == kTextBox)) {
      continue;  // the component's name, or a copy of Width and Height
    } else if ((n == "left" || n == "top" || n == "width" || n == "height") && !root &&
               kind != kMenu && kind != kLine) {
      if ((ok = ParseNumber(p.Value, d))) put(p.Name, std::to_string(Pixels(d)));
    } else if (root && (n == "clientleft" || n == "clienttop")) {
      if ((ok = ParseNumber(p.Value, d)))
        put(n == "clientleft" ? "Left" : "Top", std::to_string(Pixels(d)));
    } else if (root && (n == "clientwidth" || n == "clientheight")) {
      const bool frame = kind == kUserControl;
      const char* name = n == "clientwidth" ? (frame ? "Width" : "ClientWidth")
                                            : (frame ? "Height" : "ClientHeight");
      if ((ok = ParseNumber(p.Value, d))) put(name, std::to_string(Pixels(d)));
    } else if (kind == kLine && (n == "x1" || n == "y1" || n == "x2" || n == "y2")) {
      if ((ok = ParseNumber(p.Value, d))) {
        (n == "x1" ? x1 : n == "y1" ? y1 : n == "x2" ? x2 : y2) = d;
        has_line = true;
      }
    } else if (n == "caption" && traits.Caption) {
      if ((ok = ParseString(p.Value, s))) put("Caption", DfmString(s));
    } else if (n == "text" && (kind == kTextBox || kind == kComboBox)) {
      if ((ok = ParseString(p.Value, s))) {
        if (vcl == "TMemo") {
          if (!s.empty())
            out.push_back("Lines.Strings = (\r\n" +
                          std::string(static_cast<size_t>(level + 1) * 2, ' ') + DfmString(s) +
                          ")");
        } else {
          put("Text", DfmString(s));
        }
      }
    } else if ((n == "enabled" && traits.Enabled) || (n == "visible" && traits.Visible)) {
      if ((ok = ParseBoolean(p.Value, b))) put(p.Name, b ? "True" : "False");
    } else if (n == "tabindex" && traits.TabOrder) {
      if ((ok = ParseInteger(p.Value, l))) put("TabOrder", std::to_string(l));
    } else if (n == "tooltiptext" && traits.Hint) {
      if ((ok = ParseString(p.Value, s))) {
        put("Hint", DfmString(s));
        wrote_hint = true;
      }
    } else if (traits.Font && (n == "font.name" || n == "fontname")) {
      if ((ok = ParseString(p.Value, font_name))) any_font = true;
    } else if (traits.Font && (n == "font.size" || n == "fontsize")) {
      if ((ok = ParseNumber(p.Value, font_size) && font_size > 0 && font_size < 2000))
        any_font = true;
    } else if (traits.Font && n == "font.weight") {
      if ((ok = ParseInteger(p.Value, l))) {
        bold = l >= 600;
        any_font = true;
      }
    } else if (traits.Font && (n == "font.charset" || n == "fontcharset")) {
      if ((ok = ParseInteger(p.Value, charset) && charset >= 0 && charset <= 255)) any_font = true;
    } else if (traits.Font && (n == "font.bold" || n == "fontbold" || n == "font.italic" ||
                               n == "fontitalic" || n == "font.underline" || n == "fontunderline" ||
                               n == "font.strikethrough" || n == "fontstrikethru")) {
      if ((ok = ParseBoolean(p.Value, b))) {
        (n.find("bold") != std::string::npos     ? bold
         : n.find("italic") != std::string::npos ? italic
         : n.find("under") != std::string::npos  ? underline
                                                 : strike) = b;
        any_font = true;
      }
    } else if (n == "backcolor" && traits.Color) {
      if ((ok = DfmColor(p.Value, s))) put("Color", s);
    } else if (n == "forecolor" && traits.Font) {
      if ((ok = DfmColor(p.Value, font_color))) any_font = true;
    } else if (kind == kShape && (n == "bordercolor" || n == "fillcolor")) {
      if ((ok = DfmColor(p.Value, s))) put(n == "bordercolor" ? "Pen.Color" : "Brush.Color", s);
    } else if (kind == kShape && n == "shape") {
      static constexpr const char* kShapes[] = {"stRectangle", "stSquare",    "stEllipse",
                                                "stCircle",    "stRoundRect", "stRoundSquare"};
      if ((ok = ParseInteger(p.Value, l) && l >= 0 && l < 6)) put("Shape", kShapes[l]);
    } else if (n == "alignment" && (kind == kLabel || kind == kTextBox)) {
      static constexpr const char* kAlign[] = {"taLeftJustify", "taRightJustify", "taCenter"};
      if ((ok = ParseInteger(p.Value, l) && l >= 0 && l < 3)) put("Alignment", kAlign[l]);
    } else if (n == "alignment" && (kind == kCheckBox || kind == kOption)) {
      // VB names the side of the caption's box, the VCL the side of the caption.
      if ((ok = ParseInteger(p.Value, l) && l >= 0 && l < 2))
        put("Alignment", l == 0 ? "taRightJustify" : "taLeftJustify");
    } else if (kind == kButton && (n == "default" || n == "cancel")) {
      if ((ok = ParseBoolean(p.Value, b))) put(p.Name, b ? "True" : "False");
    } else if (kind == kImage && n == "stretch") {
      if ((ok = ParseBoolean(p.Value, b))) put("Stretch", b ? "True" : "False");
    } else if (kind == kFile && n == "pattern") {
      if ((ok = ParseString(p.Value, s))) put("Mask", DfmString(s));
    } else if (kind == kComboBox && n == "style") {
      static constexpr const char* kStyles[] = {"csDropDown", "csSimple", "csDropDownList"};
      if ((ok = ParseInteger(p.Value, l) && l >= 0 && l < 3)) put("Style", kStyles[l]);
    } else if (n == "locked" && kind == kTextBox) {
      if ((ok = ParseBoolean(p.Value, b))) put("ReadOnly", b ? "True" : "False");
    } else if (n == "maxlength" && kind == kTextBox) {
      if ((ok = ParseInteger(p.Value, l) && l >= 0)) put("MaxLength", std::to_string(l));
    } else if (n == "scrollbars" && vcl == "TMemo") {
      static constexpr const char* kBars[] = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
      if ((ok = ParseInteger(p.Value, l) && l >= 0 && l < 4)) put("ScrollBars", kBars[l]);
    } else if (n == "value" && kind == kCheckBox) {
      if ((ok = ParseInteger(p.Value, l) && l >= 0 && l <= 2)) {
        if (l == 1) put("Checked", "True");
        if (l == 2) {
          put("AllowGrayed", "True");
          put("State", "cbGrayed");
        }
      }
    } else if (n == "value" && kind == kOption) {
      if ((ok = ParseBoolean(p.Value, b))) put("Checked", b ? "True" : "False");
    } else if ((kind == kHScroll || kind == kVScroll) &&
               (n == "min" || n == "max" || n == "value" || n == "smallchange" ||
                n == "largechange")) {
      if ((ok = ParseInteger(p.Value, l)))
        put(n == "value" ? std::string_view("Position") : p.Name.view(), std::to_string(l));
    } else if (kind == kTimer && n == "interval") {
      if ((ok = ParseInteger(p.Value, l) && l >= 0)) put("Interval", std::to_string(l));
    } else if (kind == kLabel && (n == "autosize" || n == "wordwrap")) {
      if ((ok = ParseBoolean(p.Value, b))) put(p.Name, b ? "True" : "False");
    } else if (kind == kLabel && n == "backstyle") {
      if ((ok = ParseInteger(p.Value, l) && (l == 0 || l == 1)))
        put("Transparent", l == 0 ? "True" : "False");
    } else if (n == "borderstyle" && kind == kForm) {
      static constexpr const char* kStyles[] = {"bsNone",   "bsSingle",     "bsSizeable",
                                                "bsDialog", "bsToolWindow", "bsSizeToolWin"};
      if ((ok = ParseInteger(p.Value, l) && l >= 0 && l < 6)) put("BorderStyle", kStyles[l]);
    } else if (n == "borderstyle" && kind == kTextBox) {
      if ((ok = ParseInteger(p.Value, l) && (l == 0 || l == 1)))
        put("BorderStyle", l == 0 ? "bsNone" : "bsSingle");
    } else if (n == "align" && (kind == kPictureBox || kind == kOther)) {
      static constexpr const char* kAligns[] = {"alNone", "alTop", "alBottom", "alLeft", "alRight"};
      if ((ok = ParseInteger(p.Value, l) && l >= 0 && l < 5)) put("Align", kAligns[l]);
    } else if (n == "keypreview" && kind == kForm) {
      if ((ok = ParseBoolean(p.Value, b))) put("KeyPreview", b ? "True" : "False");
    } else if ((n == "controlbox" || n == "minbutton" || n == "maxbutton") && kind == kForm) {
      if ((ok = ParseBoolean(p.Value, b))) {
        (n == "controlbox" ? system_menu : n == "minbutton" ? minimize : maximize) = b;
        border_icons = true;
      }
    } else if (n == "startupposition" && kind == kForm) {
      static constexpr const char* kPositions[] = {"poDesigned", "poOwnerFormCenter",
                                                   "poScreenCenter", "poDefaultPosOnly"};
      if ((ok = ParseInteger(p.Value, l) && l >= 0 && l < 4)) put("Position", kPositions[l]);
    } else if (n == "windowstate" && kind == kForm) {
      static constexpr const char* kStates[] = {"wsNormal", "wsMinimized", "wsMaximized"};
      if ((ok = ParseInteger(p.Value, l) && l >= 0 && l < 3)) put("WindowState", kStates[l]);
    } else if (kind == kMenu && n == "checked") {
      if ((ok = ParseBoolean(p.Value, b))) put("Checked", b ? "True" : "False");
    } else if (kind == kMenu && n == "shortcut") {
      if ((ok = DfmShortCut(p.Value, l))) put("ShortCut", std::to_string(l));
    }
    if (!ok) Drop(object, p);
  }

  if (wrote_hint) put("ShowHint", "True");
  if (kind == kLine && has_line) {
    double w = std::fabs(x2 - x1), h = std::fabs(y2 - y1);
    put("Left", std::to_string(Pixels(std::min(x1, x2))));
    put("Top", std::to_string(Pixels(std::min(y1, y2))));
    // A bevel draws only level or upright lines; a slanted one keeps its box.
    const bool upright = Pixels(w) == 0;
    put("Width", std::to_string(upright ? 2 : Pixels(w)));
    put("Height", std::to_string(upright ? Pixels(h) : std::max(2L, Pixels(h))));
    put("Shape", upright ? "bsLeftLine" : "bsTopLine");
    if (Pixels(w) != 0 && Pixels(h) != 0)
      unit_.NotCarried.push_back(VbName(object) + " is a slanted line: the bevel is level");
  }
  if ((kind == kHScroll || kind == kVScroll) && object.Find("Max") == nullptr) put("Max", "32767");
  if (kind == kTimer && object.Find("Interval") == nullptr) put("Interval", "0");
  if (kind == kLabel && object.Find("AutoSize") == nullptr) put("AutoSize", "False");
  if (any_font) {
    if (charset >= 0) put("Font.Charset", std::to_string(charset));
    if (!font_color.empty()) put("Font.Color", font_color);
    if (font_size > 0) put("Font.Height", std::to_string(-std::lround(font_size * 96.0 / 72.0)));
    if (!font_name.empty()) put("Font.Name", DfmString(font_name));
    std::string style;
    for (auto [on, name] : {std::pair{bold, "fsBold"},
                            {italic, "fsItalic"},
                            {underline, "fsUnderline"},
                            {strike, "fsStrikeOut"}})
      if (on) style += (style.empty() ? "" : ", ") + std::string(name);
    put("Font.Style", "[" + style + "]");
    if (!root) put("ParentFont", "False");
  }
  if (border_icons) {
    std::string icons;
    for (auto [on, name] : {std::pair{system_menu, "biSystemMenu"},
                            {minimize, "biMinimize"},
                            {maximize, "biMaximize"}})
      if (on) icons += (icons.empty() ? "" : ", ") + std::string(name);
    put("BorderIcons", "[" + icons + "]");
  }
  if (root && !menu_bar_.empty() && kind == kForm) put("Menu", menu_bar_);
  if (root && SameName(object.ClassName, "VB.MDIForm")) put("FormStyle", "fsMDIForm");
  for (const std::string& line : out) Line(level, line);
}

}  // namespace

TvbFormUnit::TvbFormUnit(const TvbFormHeader& header, TvbModuleDef& module) {
  IsUserControl = header.IsUserControl();
  FormName = header.Root->Name;
  BaseClass = IsUserControl ? "TFrame" : "TForm";
  TDfmBuilder builder(*this, header, std::string(std::string_view(module.DelphiName)));
  builder.NameComponents();
  builder.BindHandlers(module);
  builder.Write();
}

const TvbEventHandler* TvbFormUnit::HandlerOf(const TvbFunctionDef* routine) const {
  // Asked for every routine of the module: by a map, not a scan, so that a
  // form of many handled controls takes linear time.
  if (handler_index_.size() != Handlers.size()) {
    handler_index_.clear();
    for (size_t i = 0; i < Handlers.size(); ++i) handler_index_.emplace(Handlers[i].Routine, i);
  }
  const auto it = handler_index_.find(routine);
  return it == handler_index_.end() ? nullptr : &Handlers[it->second];
}

}  // namespace kestrel
