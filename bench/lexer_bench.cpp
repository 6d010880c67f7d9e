// Lexing speed over a generated module of typical VB text.
#include <benchmark/benchmark.h>

#include <string>

#include "source/Buffers.h"
#include "source/vbLexer.h"

namespace {

// Each routine adds eight physical lines, because its last assignment is split by a continuation.
// The lines mix comments, type suffixes, an exponent, a hex literal, a doubled quote, a date
// literal and colon-separated statements.
std::string MakeModule(int routines) {
  std::string text = "Attribute VB_Name = \"Bench\"\r\nOption Explicit\r\n";
  for (int r = 0; r < routines; ++r) {
    std::string n = std::to_string(r);
    text += "' Routine number " + n + "\r\n";
    text += "Public Function Calc" + n + "(ByVal a As Long, b$) As Double\r\n";
    text += "    Dim i As Integer, total As Double\r\n";
    text += "    For i = 1 To 10: total = total + a * 1.5E3 + &HFF: Next i\r\n";
    text += "    If b$ = \"x\"\"y\" Then total = total / 2# Else total = -total\r\n";
    text += "    Calc" + n + " = total _\r\n        + #1/2/2003#\r\n";
    text += "End Function\r\n";
  }
  return text;
}

void BM_Lex(benchmark::State& state) {
  std::string text = MakeModule(static_cast<int>(state.range(0)));
  kestrel::TvbSourceBuffer buffer;
  kestrel::TvbLexer lexer;
  kestrel::TvbToken token;
  // On every pass the same text is set into the buffer and the line is reset. The do-while counts
  // the token before testing it, so the end-of-file token is counted too.
  for (auto _ : state) {
    buffer.SetText(text.data(), text.size());
    buffer.Line = 0;
    lexer.SetSource(&buffer);
    int64_t tokens = 0;
    do {
      lexer.NextToken(token);
      ++tokens;
    } while (token.Kind != kestrel::tkEndOfFile);
    benchmark::DoNotOptimize(tokens);
  }
  // Throughput is the module's size multiplied by the number of passes made.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Lex)->Arg(100)->Arg(10000);

}  // namespace
