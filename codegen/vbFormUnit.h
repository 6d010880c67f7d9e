// What a form or user control adds to its class unit: the components of its
// .dfm (VB controls mapped to VCL classes), the event handlers among its
// routines, the VCL units they need, and the .dfm text itself.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tree/vbFormDefs.h"
#include "tree/vbNodes_all.h"

namespace kestrel {

struct TvbEventHandler {
  TvbFunctionDef* Routine = nullptr;
  // Wired in the .dfm: the handler takes ( Sender : TObject ).
  bool Wired = false;
  // Wired to each element of a control array: the routine's Index
  // parameter is the Tag of the Sender.
  bool IndexFromSender = false;
  std::string Array;  // then the array's lower-case VB name
  // For a handler left to the porter: what to wire it to, as
  // "txtName.OnKeyPress", or why there is nothing to wire.
  std::string Marker;
};

// A control array: components Name_Index (renamed where another control has
// that name), each with its Index as its Tag.
struct TvbControlArray {
  std::string Name;   // as VB spells it
  std::string Class;  // the elements' class; TControl or TComponent where they differ
  std::vector<std::pair<long, std::string>> Elements;  // VB index, component name
};

class TvbFormUnit {
 public:
  // The frame class that the project's own user control of a VB class
  // ("PhotoDemon.pdSlider") converts to, or empty.
  using TFrameOf = std::function<std::string(std::string_view vb_class)>;
  // Maps the header's controls and names the event handlers among the
  // module's routines (their DelphiName becomes the Delphi IDE's form,
  // cmdOKClick, FormCreate). The module's DelphiName must be its class name.
  TvbFormUnit(const TvbFormHeader& header, TvbModuleDef& module, const TFrameOf& frame_of = {});

  bool IsUserControl = false;
  std::string FormName;   // as in "Begin VB.Form frmMain"
  std::string BaseClass;  // TForm or TFrame
  // Declared in the class's first section, in the order of the .dfm.
  std::vector<std::pair<std::string, std::string>> Fields;  // name, class
  std::vector<std::string> Units;                           // the uses clause
  std::vector<TvbEventHandler> Handlers;
  // "control.Property = value" for each property the .dfm does not carry.
  std::vector<std::string> NotCarried;
  // "name (VB class)" of each control the .dfm holds as a placeholder panel:
  // an ActiveX control or a user control.
  std::vector<std::string> Placeholders;
  // The control arrays, by lower-case VB name.
  std::map<std::string, TvbControlArray> Arrays;
  // The component class of each control that is not in an array, by
  // lower-case VB name.
  std::unordered_map<std::string, std::string> ControlClasses;
  // The form's ScaleMode: 1 twips (VB's default), 3 pixels, ...
  long ScaleMode = 1;
  std::string Dfm;  // the whole .dfm, CR LF line ends

  // The handler a routine is, or none.
  const TvbEventHandler* HandlerOf(const TvbFunctionDef* routine) const;

 private:
  mutable std::unordered_map<const TvbFunctionDef*, size_t> handler_index_;
};

// The VCL class of a VB control type named in code ("TextBox", "Control",
// "Form"), or none.
const char* VclClassOfVbType(std::string_view vb_type);

// Whether `word` is one of the blank-separated `words` of a list's row.
bool IsWordOf(std::string_view words, std::string_view word);

}  // namespace kestrel
