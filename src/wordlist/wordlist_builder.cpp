/*
 * Builds a Wordlist from a format reader's calls. The shared State holds the growing list, an ID
 * index for languages and one for concepts, a segment reader, and a map that gives each distinct
 * segment text one dense SegmentId. The tables' begin_ and add_ calls must come before the forms,
 * because add_form resolves its IDs against them and creates new items only when no table file was
 * given. finish sets the loan flags and moves the list out, so it is the builder's last call.
 */
#include "wordlist/wordlist_builder.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

#include "text/input_error.hpp"
#include "text/message_text.hpp"
#include "text/utf8_text.hpp"
#include "wordlist/segments.hpp"

namespace wlm::wordlist {

namespace {

using text::InputError;
using text::quoted_value;
using text::trim_blanks;

// IDs of one table, each standing once.
class IdIndex {
 public:
  // The index of `id`, or -1.
  std::int32_t find(std::string_view id) const {
    // The map is keyed by std::string, so each lookup builds a temporary string from the view.
    const auto it = index_.find(std::string(id));
    return it == index_.end() ? -1 : it->second;
  }
  // Adds `id` with index `next`; false when it stands already.
  bool add(std::string_view id, std::int32_t next) { return index_.emplace(std::string(id), next).second; }

 private:
  std::unordered_map<std::string, std::int32_t> index_;
};

// The items of one table (languages, concepts) with their IDs, and the
// table's file where there is one.
template <typename Item>
struct Items {
  // Names the item in error messages, for example "language".
  const char* what;
  // These two refer into the State's Wordlist, which owns the items and the optional table file.
  std::vector<Item>& items;
  std::optional<std::string>& file;
  IdIndex index;

  // Adds an item of the table from the record at `line`.
  void add(std::string_view id, std::array<std::string_view, 3> cells, long line) {
    id = trim_blanks(id);
    // For a duplicate ID, `index.add` inserts nothing, so the first item keeps the ID.
    if (id.empty() || !index.add(id, static_cast<std::int32_t>(items.size()))) {
      throw InputError(file.value_or(std::string(what) + "s") + " line " + std::to_string(line) + ": " + what +
                       (id.empty() ? " without ID" : " ID " + quoted_value(id) + " stands twice"));
    }
    // The three cells fill the item's fields after its ID in declaration order: name, iso_code and
    // glottocode for a Language; name, concepticon_id and concepticon_gloss for a Concept.
    items.push_back(Item{std::string(id), std::string(trim_blanks(cells[0])), std::string(trim_blanks(cells[1])),
                         std::string(trim_blanks(cells[2]))});
  }

  // The index of the item a form names at `line` of `forms_file`; one not
  // met before is added when there is no table, and is an error when there
  // is one. (Its name is then its ID.)
  std::int32_t reference(std::string_view id, long line, const std::string& forms_file) {
    id = trim_blanks(id);
    const std::string where = forms_file + " line " + std::to_string(line);
    if (id.empty()) throw InputError(where + ": a form that names no " + what);
    std::int32_t found = index.find(id);
    if (found >= 0) return found;
    // Once begin_languages or begin_concepts has set the file, an unknown ID is an error rather
    // than a new item.
    if (file) throw InputError(where + ": " + what + " " + quoted_value(id) + " is not in " + *file);
    found = static_cast<std::int32_t>(items.size());
    index.add(id, found);
    // An item created from a form has its ID as its name and its other fields empty.
    items.push_back(Item{std::string(id), std::string(id), "", ""});
    return found;
  }
};

}  // namespace

struct WordlistBuilder::State {
  // `list` is declared before the two Items, so the references they take to its vectors and files
  // point at an already built member. The State lives behind a unique_ptr, so those references
  // stay valid.
  State(std::string forms_file, bool keep_tones)
      : segment_reader(keep_tones), languages{"language", list.languages, list.languages_file, {}},
        concepts{"concept", list.concepts, list.parameters_file, {}} {
    list.forms_file = std::move(forms_file);
    list.tones_kept = keep_tones;
    // -1 marks a field with no column, so without a language table every identity field stays
    // absent.
    list.language_identity.fill(-1);
  }

  SegmentId segment_id(std::string segment) {
    // A new segment takes the next index, so SegmentIds run 0, 1, 2 … in order of first appearance
    // and index segment_names directly.
    const auto [it, added] = segment_index.emplace(segment, static_cast<SegmentId>(list.segment_names.size()));
    if (added) list.segment_names.push_back(std::move(segment));
    return it->second;
  }

  Wordlist list;
  SegmentReader segment_reader;
  text::GraphemeSplitter graphemes;
  std::unordered_map<std::string, SegmentId> segment_index;
  Items<Language> languages;
  Items<Concept> concepts;
};

WordlistBuilder::WordlistBuilder(std::string forms_file, bool keep_tones)
    : state_(std::make_unique<State>(std::move(forms_file), keep_tones)) {}

WordlistBuilder::~WordlistBuilder() = default;

void WordlistBuilder::begin_languages(std::string file, std::vector<std::string> header,
                                      const std::array<int, kIdentityFields>& identity) {
  state_->list.languages_file = std::move(file);
  state_->list.language_columns = std::move(header);
  state_->list.language_identity = identity;
}

void WordlistBuilder::add_language(const LanguageCells& cells, long line, std::vector<std::string> record) {
  state_->languages.add(cells.id, {cells.name, cells.iso_code, cells.glottocode}, line);
  // Records are pushed alongside the languages added just before them, so record i belongs to
  // language i.
  state_->list.language_records.push_back(std::move(record));
}

void WordlistBuilder::begin_concepts(std::string file) { state_->list.parameters_file = std::move(file); }

void WordlistBuilder::add_concept(const ConceptCells& cells, long line) {
  state_->concepts.add(cells.id, {cells.name, cells.concepticon_id, cells.concepticon_gloss}, line);
}

void WordlistBuilder::add_form(const FormCells& cells) {
  State& s = *state_;
  Form form{};
  form.line = cells.line;
  form.language = s.languages.reference(cells.language_id, cells.line, s.list.forms_file);
  form.concept_index = s.concepts.reference(cells.concept_id, cells.line, s.list.forms_file);
  form.id = std::string(cells.id);
  form.text = std::string(cells.text);
  form.segments_cell = std::string(cells.segments);
  FormSegments segments;
  // A blank segments cell falls back to the grapheme clusters of the form's text.
  if (!trim_blanks(form.segments_cell).empty()) {
    segments = s.segment_reader.of_cell(trim_blanks(form.segments_cell), cells.separator);
  } else {
    segments = s.segment_reader.of_clusters(s.graphemes.split(form.text));
    // The flag is set only when the clusters left at least one segment, so an empty text is not
    // counted as split.
    form.split_into_graphemes = !segments.segments.empty();
  }
  form.tones = segments.tones;
  form.segments.reserve(segments.segments.size());
  // Each segment string is moved into the State's index, so the form keeps only its SegmentIds.
  for (std::string& segment : segments.segments) form.segments.push_back(s.segment_id(std::move(segment)));
  s.list.forms.push_back(std::move(form));
}

Wordlist WordlistBuilder::finish(const LoanColumns& columns) {
  Wordlist& list = state_->list;
  std::vector<long> lines;
  lines.reserve(list.forms.size());
  for (const Form& form : list.forms) lines.push_back(form.line);
  // The form lines are passed in table order so that the loan check can name the records.
  list.loans = choose_loan_flags(columns, list.forms_file, lines);
  for (std::size_t f = 0; f < list.loans.flags.size(); ++f) list.forms[f].loan = list.loans.flags[f];
  // Once copied onto the forms, the flag vector is emptied so the flags are not kept twice.
  list.loans.flags = {};
  // Moves the list out of the State, which leaves the builder's list moved-from.
  return std::move(list);
}

bool Wordlist::links_to_concepticon() const {
  return std::any_of(concepts.begin(), concepts.end(), [](const Concept& c) { return !c.concepticon_id.empty(); });
}

}  // namespace wlm::wordlist
