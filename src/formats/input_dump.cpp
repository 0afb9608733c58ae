#include "formats/input_dump.h"

#include "base/printf.h"

namespace kawax {
namespace {

void AppendSlot(std::string& out, const Section& section, int slot) {
  const SectionHeader& h = section.header;
  AppendFormat(out,
               "%5i : %8.3f,%8.3f,%8.3f,%8.3f,%8.3f,%8.3f,%8i,%8.3f,%8.3f,%8.3f,%8.3f,%8i,%8i\r\n",
               slot, h.kp, h.flow_distance, h.left_stake_height, h.right_stake_height,
               h.left_water_edge_height, h.right_water_edge_height, h.point_count,
               h.left_levee_toe_height, h.left_inland_height, h.right_levee_toe_height,
               h.right_inland_height, h.structure_flag, h.survey_date);
}

}  // namespace

std::string InputDataDump(const Survey& survey, std::span<const Section> overlays) {
  std::string out =
      "　　　　　距離標,　流心間,　左杭高,　右杭高,　左水際,　右水際,　測点数,　左堤尻,"
      "　左堤内,　右堤尻,　右堤内,　構造物,　年月日\r\n";
  out.reserve((kMaxSections + kMaxOverlays + 2) * 128);
  for (int i = 1; i <= kMaxSections; ++i) AppendSlot(out, survey.section(i), i);
  out += "\r\n/*************** ｶｻﾈｱﾜｾﾀﾞﾝﾒﾝﾃﾞｰﾀ ***************/\r\n";
  int slot = kMaxSections;
  for (const Section& overlay : overlays) AppendSlot(out, overlay, ++slot);
  return out;
}

}  // namespace kawax
