// The two ways a CLDF word list is given: by its metadata file
// (cldf-metadata.json), or a folder that holds it, which names its tables;
// or by its forms table alone, whose columns then have their standard names.
#pragma once

#include "formats/reader.hpp"

namespace wlm::formats::cldf {

extern const Reader kMetadataReader;
extern const Reader kFormsTableReader;

}  // namespace wlm::formats::cldf
