// Small helpers for the converter tests: hand-built trees and expected text.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "codegen/vbDelphiConverter.h"

namespace kestrel::converter_test {

// One output line with its CR LF.
inline std::string L(const std::string& text) { return text + "\r\n"; }

inline TvbExpr* Int(int32_t value) { return New<TvbIntegerLit>(value, TvbIntegerRadix::irDecimal); }

inline TvbTypeRef Named(const std::string& name) {
  return TvbTypeImpl::CreateNamed(New<TvbSimpleName>(name));
}

inline TvbParamDef* Param(TvbParamFlags flags, const std::string& name, TvbTypeRef type,
                          TvbExpr* default_value = nullptr) {
  return New<TvbParamDef>(flags, name, type, default_value);
}

// A routine of `module` with an empty body, not yet added to it.
inline TvbFunctionDef* NewRoutine(TvbModuleDef& module, TvbNodeFlags flags, const std::string& name,
                                  TvbTypeRef result = nullptr,
                                  TvbPropertyKind property_kind = TvbPropertyKind::pkNone,
                                  const std::string& delphi_name = {}) {
  auto fn = New<TvbFunctionDef>(module.Scope, flags, name, nullptr, result, New<TvbStmtBlock>());
  fn->PropertyKind = property_kind;
  if (!delphi_name.empty()) fn->DelphiName = delphi_name;
  return fn;
}

// The same, added to the module the way the parser adds it.
inline TvbFunctionDef* AddRoutine(TvbModuleDef& module, TvbNodeFlags flags, const std::string& name,
                                  TvbTypeRef result = nullptr,
                                  TvbPropertyKind property_kind = TvbPropertyKind::pkNone,
                                  const std::string& delphi_name = {}) {
  auto fn = NewRoutine(module, flags, name, result, property_kind, delphi_name);
  TvbFunctionDef* raw = fn;
  module.AddRoutine(fn);
  return raw;
}

}  // namespace kestrel::converter_test
