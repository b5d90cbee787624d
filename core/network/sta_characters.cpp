/*
 * Turns characters already parsed from the STA file into recurrent records. Each short name leads
 * through the run log to a run index, and from there to the slot whose flag and record change. The
 * tables must have been built from the same log, or the run index would point to the wrong slot.
 */
#include "network/sta_characters.h"

#include "common/fields.h"

namespace brenn {

void mark_recurrent_mutations(const std::vector<StaCharacter>& characters, const RunLog& log,
                              SnpTables& tables,
                              std::unordered_set<std::string>& recurrent_short_names,
                              NameMatches* matches) {
    NameMatches counted;
    for (const StaCharacter& character : characters) {
        const auto index = log.find_short_name(character.short_name);
        ++counted.named;
        counted.found += index ? 1 : 0;
        // A count that does not parse reads as 0 and so is passed over like a count of 1.
        if (!index || parse_integer_or_zero(character.count) <= 1)
            continue;

        const std::size_t slot = tables.slot_of_run_index[*index];
        tables.unclassified[slot] = 0;
        tables.recurrent[slot] = RecurrentMutation{log.names[*index],
                                                   character.short_name,
                                                   tables.positions[slot],
                                                   character.count,
                                                   {},
                                                   {}};
        recurrent_short_names.insert(log.short_names[*index]);
    }
    if (matches != nullptr)
        *matches = counted;
}

}  // namespace brenn
