// Fuzz target: wlmeasure-plot's table reader and SVG writer, in-process.
// Every table is either refused with an InputError or drawn, and every SVG
// drawn must be a well-formed XML document whose root is <svg>, with one
// point per language and every label left out a language of the table.
//
// Input layout:
//   byte 0      selector (below)
//   the rest    the table
// Selector bits:
//   bit 0       label by a column of the table (the one bits 5-7 pick)
//               instead of the name
//   bit 1       draw the fitted line
//   bit 2       colour by a column of the table: the one bits 5-7 pick
//   bit 3       plot nw across instead of mwl
//   bit 4       plot sr_at_tokens up instead of sr
//   bits 5-7    which column labels or colours the points (its index,
//               modulo the columns)
// Error bars are drawn on each axis whose column has a spread where the
// header holds the spread's column, so that the fuzzer reaches them by
// writing its name.
#include <libxml/parser.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "plot/column_names.hpp"
#include "plot/languages.hpp"
#include "plot/svg.hpp"
#include "plot/table.hpp"

namespace {

using namespace wlm::plot;

[[noreturn]] void broken(const char* rule, const std::string& svg) {
  std::fprintf(stderr, "broken rule: %s\n--- svg (%zu bytes)\n", rule, svg.size());
  std::fwrite(svg.data(), 1, svg.size() < 4000 ? svg.size() : 4000, stderr);
  std::fprintf(stderr, "\n");
  std::abort();
}

void quiet(void*, const char*, ...) {}

// Parsed without the network, without recovery: any fault of form fails.
bool well_formed_svg(const std::string& svg) {
  xmlDocPtr doc = xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "plot.svg", "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (doc == nullptr) return false;
  const xmlNode* root = xmlDocGetRootElement(doc);
  const bool svg_root = root != nullptr && std::string_view(reinterpret_cast<const char*>(root->name)) == "svg";
  xmlFreeDoc(doc);
  return svg_root;
}

std::size_t count(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xmlSetGenericErrorFunc(nullptr, quiet);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t selector = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    const Table table = read_table(text);
    ColumnChoice choice;
    const std::string picked = table.header.empty() ? "" : table.header[(selector >> 5) % table.header.size()];
    if ((selector & 1) != 0) choice.label = picked;
    if ((selector & 4) != 0) choice.color = picked;
    if ((selector & 8) != 0) choice.x = "nw";
    if ((selector & 16) != 0) choice.y = "sr_at_tokens";
    const auto in_header = [&table](std::string_view name) {
      return !name.empty() && std::find(table.header.begin(), table.header.end(), name) != table.header.end();
    };
    choice.x_bars = in_header(spread_column_of(choice.x));
    choice.y_bars = in_header(spread_column_of(choice.y));
    const PlotData plot_data = select_columns(table, choice);
    const Plot plot = render_svg(plot_data, PlotOptions{(selector & 2) != 0});
    if (!well_formed_svg(plot.svg)) broken("the SVG is well-formed XML with an <svg> root", plot.svg);
    if (count(plot.svg, "<circle class=\"point\"") != plot_data.languages.size()) {
      broken("one point per language", plot.svg);
    }
    for (std::size_t k = 0; k < plot.labels_left_out.size(); ++k) {
      if (plot.labels_left_out[k] >= plot_data.languages.size() ||
          (k > 0 && plot.labels_left_out[k] <= plot.labels_left_out[k - 1])) {
        broken("labels left out are languages of the table, each once, in table order", plot.svg);
      }
    }
  } catch (const wlm::text::InputError&) {
    // A table the program refuses with a message naming the line.
  }
  return 0;
}
