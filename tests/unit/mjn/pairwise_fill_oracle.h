#pragma once

// The pairwise fill, the oracle of the fill by patterns (see pairwise_fill_oracle.cpp).

#include "formats/rdf_reader.h"
#include "mjn/missing_data.h"

namespace brenn::mjn::oracle {

CleanData pairwise_missing_data_policy(const RdfData& rdf, const MissingDataPolicy& policy);

}  // namespace brenn::mjn::oracle
