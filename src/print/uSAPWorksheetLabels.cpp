/*
 * Turns a worksheet entry number into its printed label by direct index into a constant table. The
 * label routine gets its pattern from the pattern routine, which checks the range and the row's
 * number, and then passes it through Format with a figure for entry 246 alone. Nothing is
 * searched, so the table must stay in ascending order without gaps, starting at the first label
 * constant.
 */
#include "uSAPWorksheetLabels.h"

#include "uDelphiFormat.h"

#include <stdexcept>

namespace {

// One row of the table. The number is stored although the index already implies it, so that the
// lookup can detect a row out of place.
struct TLabelEntry {
  int Entry;
  // UTF-8 text in Format syntax, so a literal percent sign has to be doubled. Only entry 246 has a
  // placeholder.
  const char *Pattern;
};

// Entry number to text; each print writes the entries it uses.
constexpr TLabelEntry Labels[] = {
    {101, "Worksheet entry 101"}, {102, "Worksheet entry 102"},
    {103, "Worksheet entry 103"}, {104, "Worksheet entry 104"},
    {105, "Worksheet entry 105"}, {106, "Worksheet entry 106"},
    {107, "Worksheet entry 107"}, {108, "Worksheet entry 108"},
    {109, "Worksheet entry 109"}, {110, "Worksheet entry 110"},
    {111, "Worksheet entry 111"}, {112, "Worksheet entry 112"},
    {113, "Worksheet entry 113"}, {114, "Worksheet entry 114"},
    {115, "Worksheet entry 115"}, {116, "Worksheet entry 116"},
    {117, "Worksheet entry 117"}, {118, "Worksheet entry 118"},
    {119, "Worksheet entry 119"}, {120, "Worksheet entry 120"},
    {121, "Worksheet entry 121"}, {122, "Worksheet entry 122"},
    {123, "Worksheet entry 123"}, {124, "Worksheet entry 124"},
    {125, "Worksheet entry 125"}, {126, "Worksheet entry 126"},
    {127, "Worksheet entry 127"}, {128, "Worksheet entry 128"},
    {129, "Worksheet entry 129"}, {130, "Worksheet entry 130"},
    {131, "Worksheet entry 131"}, {132, "Worksheet entry 132"},
    {133, "Worksheet entry 133"}, {134, "Worksheet entry 134"},
    {135, "Worksheet entry 135"}, {136, "Worksheet entry 136"},
    {137, "Worksheet entry 137"}, {138, "Worksheet entry 138"},
    {139, "Worksheet entry 139"}, {140, "Worksheet entry 140"},
    {141, "Worksheet entry 141"}, {142, "Worksheet entry 142"},
    {143, "Worksheet entry 143"}, {144, "Worksheet entry 144"},
    {145, "Worksheet entry 145"}, {146, "Worksheet entry 146"},
    {147, "Worksheet entry 147"}, {148, "Worksheet entry 148"},
    {149, "Worksheet entry 149"}, {150, "Worksheet entry 150"},
    {151, "Worksheet entry 151"}, {152, "Worksheet entry 152"},
    {153, "Worksheet entry 153"}, {154, "Worksheet entry 154"},
    {155, "Worksheet entry 155"}, {156, "Worksheet entry 156"},
    {157, "Worksheet entry 157"}, {158, "Worksheet entry 158"},
    {159, "Worksheet entry 159"}, {160, "Worksheet entry 160"},
    {161, "Worksheet entry 161"}, {162, "Worksheet entry 162"},
    {163, "Worksheet entry 163"}, {164, "Worksheet entry 164"},
    {165, "Worksheet entry 165"}, {166, "Worksheet entry 166"},
    {167, "Worksheet entry 167"}, {168, "Worksheet entry 168"},
    {169, "Worksheet entry 169"}, {170, "Worksheet entry 170"},
    {171, "Worksheet entry 171"}, {172, "Worksheet entry 172"},
    {173, "Worksheet entry 173"}, {174, "Worksheet entry 174"},
    {175, "Worksheet entry 175"}, {176, "Worksheet entry 176"},
    {177, "Worksheet entry 177"}, {178, "Worksheet entry 178"},
    {179, "Worksheet entry 179"}, {180, "Worksheet entry 180"},
    {181, "Worksheet entry 181"}, {182, "Worksheet entry 182"},
    {183, "Worksheet entry 183"}, {184, "Worksheet entry 184"},
    {185, "Worksheet entry 185"}, {186, "Worksheet entry 186"},
    {187, "Worksheet entry 187"}, {188, "Worksheet entry 188"},
    {189, "Worksheet entry 189"}, {190, "Worksheet entry 190"},
    {191, "Worksheet entry 191"}, {192, "Worksheet entry 192"},
    {193, "Worksheet entry 193"}, {194, "Worksheet entry 194"},
    {195, "Worksheet entry 195"}, {196, "Worksheet entry 196"},
    {197, "Worksheet entry 197"}, {198, "Worksheet entry 198"},
    {199, "Worksheet entry 199"}, {200, "Worksheet entry 200"},
    {201, "Worksheet entry 201"}, {202, "Worksheet entry 202"},
    {203, "Worksheet entry 203"}, {204, "Worksheet entry 204"},
    {205, "Worksheet entry 205"}, {206, "Worksheet entry 206"},
    {207, "Worksheet entry 207"}, {208, "Worksheet entry 208"},
    {209, "Worksheet entry 209"}, {210, "Worksheet entry 210"},
    {211, "Worksheet entry 211"}, {212, "Worksheet entry 212"},
    {213, "Worksheet entry 213"}, {214, "Worksheet entry 214"},
    {215, "Worksheet entry 215"}, {216, "Worksheet entry 216"},
    {217, "Worksheet entry 217"}, {218, "Worksheet entry 218"},
    {219, "Worksheet entry 219"}, {220, "Worksheet entry 220"},
    {221, "Worksheet entry 221"}, {222, "Worksheet entry 222"},
    {223, "Worksheet entry 223"}, {224, "Worksheet entry 224"},
    {225, "Worksheet entry 225"}, {226, "Worksheet entry 226"},
    {227, "Worksheet entry 227"}, {228, "Worksheet entry 228"},
    {229, "Worksheet entry 229"}, {230, "Worksheet entry 230"},
    {231, "Worksheet entry 231"}, {232, "Worksheet entry 232"},
    {233, "Worksheet entry 233"}, {234, "Worksheet entry 234"},
    {235, "Worksheet entry 235"}, {236, "Worksheet entry 236"},
    {237, "Worksheet entry 237"}, {238, "Worksheet entry 238"},
    {239, "Worksheet entry 239"}, {240, "Worksheet entry 240"},
    {241, "Worksheet entry 241"}, {242, "Worksheet entry 242"},
    {243, "Worksheet entry 243"}, {244, "Worksheet entry 244"},
    {245, "Worksheet entry 245"}, {246, "Worksheet entry 246 (%0.1f)"},
    {247, "Worksheet entry 247"}, {248, "Worksheet entry 248"},
    {249, "Worksheet entry 249"}, {250, "Worksheet entry 250"},
    {251, "Worksheet entry 251"}, {252, "Worksheet entry 252"},
    {253, "Worksheet entry 253"}, {254, "Worksheet entry 254"},
    {255, "Worksheet entry 255"}, {256, "Worksheet entry 256"},
    {257, "Worksheet entry 257"}, {258, "Worksheet entry 258"},
    {259, "Worksheet entry 259"}, {260, "Worksheet entry 260"},
    {261, "Worksheet entry 261"}, {262, "Worksheet entry 262"},
    {263, "Worksheet entry 263"}, {264, "Worksheet entry 264"},
    {265, "Worksheet entry 265"}, {266, "Worksheet entry 266"},
    {267, "Worksheet entry 267"}, {268, "Worksheet entry 268"},
    {269, "Worksheet entry 269"}, {270, "Worksheet entry 270"},
    {271, "Worksheet entry 271"}, {272, "Worksheet entry 272"},
    {273, "Worksheet entry 273"}, {274, "Worksheet entry 274"},
    {275, "Worksheet entry 275"},
};

// Ties the table's length to the label constants: rows 101 to 275 make 275 - 101 + 1 = 175, so a
// label added without moving a constant stops the build. Only the count is compared; two swapped
// rows, or a duplicate that makes up for a missing one, still compile and are left to the check at
// lookup.
static_assert(sizeof(Labels) / sizeof(Labels[0]) ==
              LastSAPWorksheetLabel - FirstSAPWorksheetLabel + 1);

} // namespace

// Returns the raw pattern with its placeholder unfilled: the text for 246 still ends in "(%0.1f)".
QString SAPWorksheetLabelPattern(int Entry) {
  // Has to come before the indexing: with labels 101 to 275, entry 100 would give index -1 and 276
  // would give 175, one past the last row.
  if (Entry < FirstSAPWorksheetLabel || Entry > LastSAPWorksheetLabel)
    throw std::out_of_range("No worksheet label " + std::to_string(Entry));
  // With the first label at 101, entry 246 is found at index 246 - 101 = 145.
  const TLabelEntry &e = Labels[Entry - FirstSAPWorksheetLabel];
  // Finds a misplaced row only when its entry is asked for. Without this test the print would
  // carry another entry's text with no sign of an error.
  if (e.Entry != Entry)
    throw std::logic_error("The worksheet label table is out of order");
  return QString::fromUtf8(e.Pattern);
}

// The exceptions of the pattern lookup pass through to the caller.
QString SAPWorksheetLabel(int Entry) {
  const QString pattern = SAPWorksheetLabelPattern(Entry);
  // Entry 246 needs a floating-point argument for its %0.1f and comes out as "Worksheet entry 246
  // (0.7)". The other patterns have no placeholder, so their empty string fills nothing. A
  // placeholder added to another row needs its own case here, or it is handed that empty string
  // whatever type it expects.
  return Entry == 246 ? Format(pattern, 0.7) : Format(pattern, QString());
}
