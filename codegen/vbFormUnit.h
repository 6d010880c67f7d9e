// What a form or user control adds to its class unit: the components of its
// .dfm (VB controls mapped to VCL classes), the event handlers among its
// routines, the VCL units they need, and the .dfm text itself.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "tree/vbFormDefs.h"
#include "tree/vbNodes_all.h"

namespace kestrel {

struct TvbEventHandler {
  TvbFunctionDef* Routine = nullptr;
  // Wired in the .dfm: the handler takes ( Sender : TObject ).
  bool Wired = false;
  // For a handler left to the porter: what to wire it to, as
  // "txtName.OnKeyPress", or why there is nothing to wire.
  std::string Marker;
};

class TvbFormUnit {
 public:
  // Maps the header's controls and names the event handlers among the
  // module's routines (their DelphiName becomes the Delphi IDE's form,
  // cmdOKClick, FormCreate). The module's DelphiName must be its class name.
  TvbFormUnit(const TvbFormHeader& header, TvbModuleDef& module);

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
  std::string Dfm;  // the whole .dfm, CR LF line ends

  // The handler a routine is, or none.
  const TvbEventHandler* HandlerOf(const TvbFunctionDef* routine) const;

 private:
  mutable std::unordered_map<const TvbFunctionDef*, size_t> handler_index_;
};

}  // namespace kestrel
