// Cost of each phase (lexing, parsing with both resolution passes, writing
// the unit of a parsed tree, and the whole in-process conversion) on
// generated modules, small and large. Every benchmark reports bytes of VB
// input per second, so a large module and a small one of the same shape can
// be compared per byte: a ratio far above 1 means a path slower than linear.
// bench/scaling.sh prints those ratios.
//
// Names are Phase/Shape/Arg. Each Phase/Shape runs at three sizes: the
// smallest and largest are the pair compared, the middle one tells a cost
// per byte that keeps growing (a quadratic path) from one that levels off
// once the tree outgrows the caches.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <utility>

#include "bench/module_generator.h"
#include "codegen/vbDelphiConverter.h"
#include "codegen/vbNaming.h"
#include "codegen/vbOptions.h"
#include "driver/Driver.h"
#include "parser/vbParser.h"
#include "resolve/vbResolver.h"
#include "source/vbLexer.h"
#include "source/vbModuleSource.h"

namespace {

using namespace kestrel;

struct TShape {
  const char* Name;
  const char* FileName;  // its extension picks standard or class module
  std::string (*Generate)(int arg);
  int64_t Sizes[3];  // small, middle, large
};

// Sizes: large ones stay well under a few seconds per conversion.
const TShape kShapes[] = {
    {"StdModule", "Generated.bas", &bench::GenerateStdModule, {1000, 16000, 65000}},
    {"ClassModule", "GeneratedClass.cls", &bench::GenerateClassModule, {1000, 16000, 65000}},
    {"ManyNames", "ManyNames.bas", &bench::GenerateManyNames, {1000, 5000, 20000}},
    {"WideSelect", "WideSelect.bas", &bench::GenerateWideSelect, {500, 5000, 20000}},
    {"LongConcat", "LongConcat.bas", &bench::GenerateLongConcatenation, {100, 500, 2000}},
    {"ManyLabels", "ManyLabels.bas", &bench::GenerateManyLabels, {500, 10000, 50000}},
    {"ClassMembers", "Members.cls", &bench::GenerateClassMembers, {1000, 8000, 32000}},
    {"LargeEnum", "LargeEnum.bas", &bench::GenerateLargeEnum, {10000, 100000, 600000}},
    // About 2 MB at every size: only the length of the lines changes.
    {"LongLines",
     "LongLines.bas",
     [](int line_bytes) { return bench::GenerateLongLines(line_bytes, 1 << 21); },
     {100, 10000, 250000}},
};

// Shapes the whole conversion alone can take: a form's designer part is read
// before its code.
const TShape kWholeShapes[] = {
    {"Form", "Generated.frm", &bench::GenerateForm, {500, 2500, 10000}},
};

bool IsClass(const TShape& shape) { return std::strstr(shape.FileName, ".cls") != nullptr; }

struct TSource {
  std::string Text;
  std::string Report;  // what the check conversion reported; empty when it converted
};

// Generated and checked once per shape and size, then shared by every phase
// and every run of it.
const TSource& SourceFor(const TShape& shape, int64_t arg) {
  static std::map<std::pair<const TShape*, int64_t>, TSource> cache;
  auto [it, added] = cache.try_emplace({&shape, arg});
  if (added) {
    it->second.Text = shape.Generate(static_cast<int>(arg));
    TConversionResult result = ConvertText(shape.FileName, it->second.Text);
    it->second.Report = result.Report;
    if (it->second.Report.empty() && result.Unit.empty())
      it->second.Report = "the conversion wrote nothing";
  }
  return it->second;
}

// The source, or none after marking the run as failed.
const TSource* Prepare(benchmark::State& state, const TShape& shape) {
  const TSource& source = SourceFor(shape, state.range(0));
  if (!source.Report.empty()) {
    state.SkipWithError(("generated module does not convert: " + source.Report).c_str());
    return nullptr;
  }
  return &source;
}

void Finish(benchmark::State& state, const TSource& source) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(source.Text.size()));
  state.counters["in_bytes"] = static_cast<double>(source.Text.size());
}

// Accepts the unit like a file stream's buffer would (copying into a block),
// but never writes it anywhere, so the converter's own cost is what is timed.
class TDiscardBuffer : public std::streambuf {
 public:
  TDiscardBuffer() { setp(block_, block_ + sizeof block_); }
  uint64_t Count() const { return flushed_ + static_cast<uint64_t>(pptr() - pbase()); }

 protected:
  int_type overflow(int_type c) override {
    Drain();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::streamsize left = n;
    while (left > 0) {
      if (pptr() == epptr()) Drain();
      std::streamsize room = epptr() - pptr();
      std::streamsize chunk = left < room ? left : room;
      std::memcpy(pptr(), s, static_cast<size_t>(chunk));
      pbump(static_cast<int>(chunk));
      s += chunk;
      left -= chunk;
    }
    return n;
  }

 private:
  void Drain() {
    flushed_ += static_cast<uint64_t>(pptr() - pbase());
    benchmark::DoNotOptimize(block_[0]);
    setp(block_, block_ + sizeof block_);
  }
  char block_[1 << 16];
  uint64_t flushed_ = 0;
};

// Parsed, resolved and named, as the driver does it.
TvbModuleDef* Parse(TvbParser& parser, const TvbOptions& options, const TShape& shape,
                    const TvbModuleSource& info) {
  TvbModuleDef* module =
      IsClass(shape) ? parser.ParseClassModule(info) : parser.ParseStdModule(info);
  ResolveModule(*module);
  NameModule(*module, options, IsClass(shape) ? info.GetName() : "");
  return module;
}

// Tokens up to the end of the text (the copy into the lexer's buffer included,
// as it is for every module read).
void BM_Lex(benchmark::State& state, const TShape* shape) {
  const TSource* source = Prepare(state, *shape);
  if (source == nullptr) return;
  TvbSourceBuffer buffer;
  TvbLexer lexer;
  TvbToken token;
  for (auto _ : state) {
    buffer.SetText(source->Text.data(), source->Text.size());
    buffer.Line = 0;
    lexer.SetSource(&buffer);
    int64_t tokens = 0;
    do {
      lexer.NextToken(token);
      ++tokens;
    } while (token.Kind != TvbTokenKind::tkEndOfFile);
    benchmark::DoNotOptimize(tokens);
  }
  Finish(state, *source);
}

// Lexing, parsing and both resolution passes into a tree, and freeing it:
// as in the driver, the tree lives in an arena of its own.
void BM_Parse(benchmark::State& state, const TShape* shape) {
  const TSource* source = Prepare(state, *shape);
  if (source == nullptr) return;
  TvbOptions options;
  for (auto _ : state) {
    TvbNodeArena arena;
    TvbNodeArena::Use use_arena(arena);
    TvbModuleSource info("Generated", source->Text.data(), source->Text.size());
    TvbParser parser;
    TvbModuleDef* module = Parse(parser, options, *shape, info);
    benchmark::DoNotOptimize(module);
  }
  Finish(state, *source);
}

// Writing the unit of a tree parsed beforehand.
void BM_Convert(benchmark::State& state, const TShape* shape) {
  const TSource* source = Prepare(state, *shape);
  if (source == nullptr) return;
  TvbNodeArena arena;
  TvbNodeArena::Use use_arena(arena);
  TvbOptions options;
  TvbModuleSource info("Generated", source->Text.data(), source->Text.size());
  TvbParser parser;
  TvbModuleDef* module = Parse(parser, options, *shape, info);
  uint64_t written = 0;
  for (auto _ : state) {
    TDiscardBuffer sink;
    std::ostream out(&sink);
    TvbDelphiConverter converter(&options);
    if (IsClass(*shape)) {
      converter.ConvertClassModule(module, out);
    } else {
      converter.ConvertStdModule(module, out);
    }
    written = sink.Count();
    benchmark::DoNotOptimize(written);
  }
  Finish(state, *source);
  state.counters["out_bytes"] = static_cast<double>(written);
}

// Everything the driver does for one module, but in memory.
void BM_Whole(benchmark::State& state, const TShape* shape) {
  const TSource* source = Prepare(state, *shape);
  if (source == nullptr) return;
  for (auto _ : state) {
    TConversionResult result = ConvertText(shape->FileName, source->Text);
    if (!result.Report.empty()) {
      state.SkipWithError(result.Report.c_str());
      break;
    }
    benchmark::DoNotOptimize(result.Unit.data());
  }
  Finish(state, *source);
}

// Registered at start-up, phase by phase, so that a filter on a phase name
// selects its shapes in order.
[[maybe_unused]] const bool kRegistered = [] {
  // Keep freed memory in the process. Otherwise glibc's adaptive trimming
  // decides, from what ran before, whether a run reuses warm pages or faults
  // in fresh ones, and on a virtual machine a fresh page costs more than the
  // parse that fills it: the same benchmark then varies fivefold with the
  // filter. The first touch of fresh memory is a whole-process cost, timed
  // by corpus_bench.sh.
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  struct {
    const char* Name;
    void (*Run)(benchmark::State&, const TShape*);
  } const phases[] = {
      {"Lex", &BM_Lex}, {"Parse", &BM_Parse}, {"Convert", &BM_Convert}, {"Whole", &BM_Whole}};
  for (const auto& phase : phases) {
    for (const TShape& shape : kShapes) {
      benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(
          (std::string(phase.Name) + "/" + shape.Name).c_str(), phase.Run, &shape);
      for (int64_t size : shape.Sizes) b->Arg(size);
      b->Unit(benchmark::kMillisecond);
    }
  }
  for (const TShape& shape : kWholeShapes) {
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(
        (std::string("Whole/") + shape.Name).c_str(), &BM_Whole, &shape);
    for (int64_t size : shape.Sizes) b->Arg(size);
    b->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
