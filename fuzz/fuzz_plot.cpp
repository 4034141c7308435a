// Fuzz target: wlmeasure-plot's table reader and SVG writer, in-process.
// Every table is either refused with an InputError or drawn, and every SVG
// drawn must be a well-formed XML document whose root is <svg>, with one
// point per language and every label left out a language of the table.
//
// Input layout:
//   byte 0      selector (below)
//   the rest    the table
// Selector bits:
//   bit 0       label by ISO code instead of the name
//   bit 1       draw the fitted line
//   bit 2       colour by a column of the table: the one bits 5-7 pick
//   bit 3       plot nw across instead of mwl
//   bit 4       plot sr_at_min up instead of sr
//   bits 5-7    which column colours the points (its index, modulo the columns)
#include <libxml/parser.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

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
    std::string color;
    if ((selector & 4) != 0 && !table.header.empty()) color = table.header[(selector >> 5) % table.header.size()];
    const PlotData plot_data = select_columns(table, (selector & 8) != 0 ? "nw" : "mwl",
                                              (selector & 16) != 0 ? "sr_at_min" : "sr", color);
    const PlotOptions options{(selector & 1) != 0 ? LabelText::kIso : LabelText::kName, (selector & 2) != 0};
    const Plot plot = render_svg(plot_data, options);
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
