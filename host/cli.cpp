/*
 * Turns argv into an Options or throws UsageError. parseCommandLine walks the arguments once,
 * looks each option up in a table and runs that row's function, which converts the text through
 * small range-checked readers and stores the result. Bare arguments are gathered on the side and
 * become the command and its files only after the walk, so options and files may be mixed in any
 * order. Whether an option suits the command is settled last.
 */
#include "host/cli.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <sstream>
#include <string_view>
#include <type_traits>

namespace qrv::host {

namespace {

constexpr int kMaxBlockSize = 1 << 20;

// Callers depend on this not returning: they go on to use a value or position that is valid only
// if the check before it passed.
[[noreturn]] void bad(const std::string& option, std::string_view text, const char* expected) {
  throw UsageError(option + ": '" + std::string(text) + "' is not " + expected);
}

// Numbers are read without the locale, and the whole text must be the number.
template <class T>
bool readNumber(std::string_view text, T& out, int base = 10) {
  const char* end = text.data() + text.size();
  std::from_chars_result r;
  if constexpr (std::is_floating_point_v<T>)
    r = std::from_chars(text.data(), end, out);
  else
    r = std::from_chars(text.data(), end, out, base);
  // from_chars stops at the first character that does not fit, so "12x" leaves r.ptr short of end
  // and is refused. Overflow shows up in r.ec. Leading spaces and a plus sign are refused as well.
  return !text.empty() && r.ec == std::errc{} && r.ptr == end;
}

// Floating-point bounds print with the stream's default six digits: 768000 stays as it is, 1e9
// appears as 1e+09.
template <class T>
std::string range(const char* what, T min, T max) {
  std::ostringstream os;  // the classic locale: qrvhost never sets another
  os << what << " from " << min << " to " << max;
  return os.str();
}

// from_chars also reads "inf" and "nan". NaN compares false with both bounds, so the range test
// alone would let it through.
double finite(const std::string& option, std::string_view text, double min, double max) {
  double v = 0;
  if (!readNumber(text, v) || !std::isfinite(v) || v < min || v > max)
    bad(option, text, range("a number", min, max).c_str());
  return v;
}

// Both bounds are inclusive. Callers that narrow the result to int rely on passing a max no larger
// than INT32_MAX.
long long integer(const std::string& option, std::string_view text, long long min, long long max) {
  long long v = 0;
  if (!readNumber(text, v) || v < min || v > max)
    bad(option, text, range("a whole number", min, max).c_str());
  return v;
}

// The prefix is cut off because from_chars does not accept it in base 16: "0x90" is read as "90"
// and gives 144. A bare "0x" is too short to count as hex and then fails as decimal. Reading into
// unsigned lets 256 be refused before the cast could wrap it to 0.
std::uint8_t midiByte(const std::string& option, std::string_view text) {
  unsigned v = 0;
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  if (!(hex ? readNumber(text.substr(2), v, 16) : readNumber(text, v)) || v > 255)
    bad(option, text, "a byte (0-255 or 0x00-0xff)");
  return static_cast<std::uint8_t>(v);
}

// NAME=VALUE, split at the last '=' so a name may contain one.
ParameterValue parameterValue(const std::string& option, std::string_view text) {
  // From "a=b=0.5" the name is "a=b" and the value 0.5. An empty name is refused here, an empty
  // value by finite.
  const auto eq = text.rfind('=');
  if (eq == std::string_view::npos || eq == 0) bad(option, text, "PARAMETER=VALUE");
  return {std::string(text.substr(0, eq)),
          static_cast<float>(finite(option, text.substr(eq + 1), 0.0, 1.0))};
}

std::int64_t frameOf(const std::string& option, std::string_view text) {
  return integer(option, text, 0, INT64_MAX);
}

// "480:0x90:60:100" becomes frame 480 with the bytes 144, 60 and 100.
TimedMidi timedMidi(const std::string& option, std::string_view text) {
  std::string_view parts[4];
  std::string_view rest = text;
  for (int i = 0; i < 4; ++i) {
    const auto colon = rest.find(':');
    // A colon must follow each of the first three fields and must not follow the fourth, so too
    // few and too many fields fail the same test.
    if ((colon == std::string_view::npos) != (i == 3))
      bad(option, text, "FRAME:STATUS:DATA1:DATA2");
    parts[i] = rest.substr(0, colon);
    if (i < 3) rest = rest.substr(colon + 1);
  }
  return {frameOf(option, parts[0]), midiByte(option, parts[1]), midiByte(option, parts[2]),
          midiByte(option, parts[3])};
}

// Splitting at the first colon leaves later ones to the parameter name: "100:Mix:A=0.5" sets
// "Mix:A" to 0.5 at frame 100.
TimedParameter timedParameter(const std::string& option, std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) bad(option, text, "FRAME:PARAMETER=VALUE");
  return {frameOf(option, text.substr(0, colon)), parameterValue(option, text.substr(colon + 1))};
}

// apply receives the option's name for use in error messages. takesValue comes last so that a row
// can leave it out and get true; a row with false is handed an empty value.
struct OptionRow {
  const char* name;
  bool renderOnly;
  std::function<void(Options&, const std::string& option, std::string_view value)> apply;
  bool takesValue = true;
};

// Built on the first call and kept, so the row pointer parseCommandLine takes stays valid. Rows
// that push_back collect repeated options in command-line order; the others overwrite, so the last
// one given wins.
const std::vector<OptionRow>& optionTable() {
  static const std::vector<OptionRow> rows = {
      {"--param", false,
       [](Options& o, const std::string& n, std::string_view v) {
         o.params.push_back(parameterValue(n, v));
       }},
      {"--program", false,
       [](Options& o, const std::string& n, std::string_view v) {
         o.program = static_cast<int>(integer(n, v, 0, INT32_MAX));
       }},
      {"--sample-rate", false,
       [](Options& o, const std::string& n, std::string_view v) {
         o.sampleRate = finite(n, v, 1000.0, 768000.0);
       }},
      {"--block-size", false,
       [](Options& o, const std::string& n, std::string_view v) {
         o.blockSize = static_cast<int>(integer(n, v, 1, kMaxBlockSize));
       }},
      {"--tempo", false,
       [](Options& o, const std::string& n, std::string_view v) {
         o.tempo = finite(n, v, 1.0, 1000.0);
       }},
      {"--ppq", false,
       [](Options& o, const std::string& n, std::string_view v) {
         o.ppq = finite(n, v, -1e9, 1e9);
       }},
      {"--no-time", false,
       [](Options& o, const std::string&, std::string_view) { o.noTime = true; }, false},
      {"--latency", false,
       [](Options& o, const std::string& n, std::string_view v) {
         o.latency = static_cast<int>(integer(n, v, 0, INT32_MAX));
       }},
      {"--load-chunk", false,
       [](Options& o, const std::string&, std::string_view v) { o.loadChunk = v; }},
      {"--save-chunk", false,
       [](Options& o, const std::string&, std::string_view v) { o.saveChunk = v; }},
      {"--editor-png", false,
       [](Options& o, const std::string&, std::string_view v) { o.editorPng = v; }},
      {"--tail", true,
       [](Options& o, const std::string& n, std::string_view v) {
         o.tailSeconds = finite(n, v, 0.0, 3600.0);
       }},
      {"--midi", true,
       [](Options& o, const std::string& n, std::string_view v) {
         o.midi.push_back(timedMidi(n, v));
       }},
      {"--automate", true,
       [](Options& o, const std::string& n, std::string_view v) {
         o.automation.push_back(timedParameter(n, v));
       }},
      {"--out-channels", true,
       [](Options& o, const std::string& n, std::string_view v) {
         o.outChannels = static_cast<int>(integer(n, v, 1, 2));
       }},
      {"--report", true, [](Options& o, const std::string&, std::string_view) { o.report = true; },
       false},
  };
  return rows;
}

}  // namespace

// Repeats defaults and limits held elsewhere, such as 512 and 120 in Options and 1|2 in the table,
// so a change there has to be made here too.
const char* usageText() {
  return "usage: qrvhost info PLUGIN.so [options]\n"
         "       qrvhost render PLUGIN.so IN OUT [options]   (IN, OUT: .wav or .flac)\n"
         "options:\n"
         "  --param INDEX=VALUE | --param NAME=VALUE   normalized 0..1, repeatable\n"
         "  --program N          --sample-rate HZ     --block-size N (512)\n"
         "  --tempo BPM (120)    --ppq START (0)      --no-time\n"
         "  --latency N          --load-chunk FILE    --save-chunk FILE\n"
         "  --editor-png FILE    the editor after set-up (under Xvfb, else DISPLAY)\n"
         "render only:\n"
         "  --tail SECONDS       --out-channels 1|2   --report (timing on stdout)\n"
         "  --midi FRAME:STATUS:DATA1:DATA2           repeatable, bytes decimal or 0x..\n"
         "  --automate FRAME:INDEX=VALUE | FRAME:NAME=VALUE   repeatable\n";
}

Options parseCommandLine(int argc, const char* const* argv) {
  Options o;
  std::vector<std::string> positional;
  std::string renderOnly;  // the first render-only option seen
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A default Options carries Command::Help, and whatever was parsed so far is dropped.
    // Arguments are handled in order, so a bad option before --help still throws.
    if (arg == "--help" || arg == "-h") return Options{};
    // Apart from -h, only a double dash marks an option; "-x" counts as a command or file.
    if (arg.rfind("--", 0) != 0) {
      positional.push_back(arg);
      continue;
    }
    const OptionRow* row = nullptr;
    for (const OptionRow& r : optionTable())
      if (arg == r.name) row = &r;
    if (!row) throw UsageError("unknown option " + arg);
    std::string_view value;
    if (row->takesValue) {
      if (i + 1 >= argc) throw UsageError(arg + " needs a value");
      // The next argument is taken whatever it looks like, which lets "--ppq -4" work. The
      // increment keeps the loop from seeing it again.
      value = argv[++i];
    }
    row->apply(o, arg, value);
    // Only noted here, since the command may still follow: "--tail 2 info p.so" is refused after
    // the loop.
    if (row->renderOnly && renderOnly.empty()) renderOnly = arg;
  }

  if (positional.empty()) throw UsageError("no command (info or render); see qrvhost --help");
  const std::string& command = positional[0];
  if (command == "info") {
    o.command = Options::Command::Info;
    if (positional.size() != 2) throw UsageError("info takes one plug-in file");
  } else if (command == "render") {
    o.command = Options::Command::Render;
    if (positional.size() != 4) throw UsageError("render takes PLUGIN.so IN OUT");
    o.input = positional[2];
    o.output = positional[3];
  } else {
    throw UsageError("unknown command " + command);
  }
  o.plugin = positional[1];

  if (o.command == Options::Command::Info && !renderOnly.empty())
    throw UsageError(renderOnly + " is only for render");
  return o;
}

}  // namespace qrv::host
