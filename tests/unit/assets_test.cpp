// The pictures in the program file must match the design they are shown in: an image
// control shows its bitmap at the bitmap's own size, so a picture of another size
// would stand wrongly, and the icon must be the one 744-byte image the group names.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "dialogs/frmSettings.h"
#include "harness.h"
#include "saver/frmQuillstone.h"

namespace {

// Reads the whole file as bytes. A missing file gives an empty vector, which the size assertions
// below then catch.
std::vector<unsigned char> read(const std::string& name) {
  std::ifstream in(std::string(ASSETS_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Little-endian reads, as the BMP and icon headers use. The top byte is cast before the shift by
// 24 so that the shift cannot overflow a signed int.
std::uint32_t u32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t u16(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

struct Picture {
  const char* file;
  int resource;
  int bits;
};

// Maps each bitmap file to its resource id and its expected bits per pixel. The lookup below
// matches entries by resource id.
const Picture pictures[] = {
    {"titlebar.bmp", IDB_TITLEBAR, 8}, {"speech.bmp", IDB_SPEECH, 24},       {"corvale.bmp", IDB_CORVALE, 8},
    {"romance.bmp", IDB_ROMANCE, 24},  {"war.bmp", IDB_WAR, 8},              {"spears.bmp", IDB_SPEARS, 8},
    {"film.bmp", IDB_FILM, 8},         {"emberlark.bmp", IDB_EMBERLARK, 24}, {"love.bmp", IDB_LOVE, 8},
    {"victory.bmp", IDB_VICTORY, 8},   {"halvek.bmp", IDB_HALVEK, 8},        {"ostrane.bmp", IDB_OSTRANE, 8},
    {"intro.bmp", IDB_INTRO, 24},
};

TEST(Assets, EveryImageControlsPictureHasTheControlsSizeAndItsDepth) {
  Harness h;
  frmQuillstone saver(h.app, h.system);
  frmSettings settings(h.app);
  int checked = 0;
  for (const forms::Form* form : {static_cast<forms::Form*>(&saver), static_cast<forms::Form*>(&settings)}) {
    for (const forms::Control* c : form->controls()) {
      if (c->kind() != forms::Control::Kind::Image) continue;
      const auto& image = static_cast<const forms::Image&>(*c);
      const Picture* picture = nullptr;
      for (const auto& p : pictures)
        if (p.resource == image.Picture()) picture = &p;
      ASSERT_NE(picture, nullptr) << image.name();
      const auto bmp = read(picture->file);
      // 54 bytes is the 14-byte file header plus the 40-byte info header, so every offset read
      // below lies inside the file.
      ASSERT_GT(bmp.size(), 54u) << picture->file;
      EXPECT_EQ(bmp[0], 'B');
      // Offsets used below: 10 is the pixel data offset, 18 the width, 22 the height, 28 the bit
      // count, 30 the compression and 46 the number of colours used.
      EXPECT_EQ(u32(bmp, 14), 40u) << picture->file;                       // BITMAPINFOHEADER
      const float per_pixel = static_cast<float>(form->units_per_pixel());
      // The size in pixels times the form's units per pixel must equal the control's size. At 15
      // units a pixel, a bitmap 100 pixels wide needs a control 1500 wide.
      EXPECT_FLOAT_EQ(static_cast<float>(u32(bmp, 18)) * per_pixel, image.Width()) << picture->file;
      EXPECT_FLOAT_EQ(static_cast<float>(u32(bmp, 22)) * per_pixel, image.Height()) << picture->file;
      EXPECT_EQ(u16(bmp, 28), picture->bits) << picture->file;
      EXPECT_EQ(u32(bmp, 30), 0u) << picture->file;                          // uncompressed
      if (picture->bits == 8) {
        EXPECT_EQ(u32(bmp, 46), 256u) << picture->file;  // its own palette
      }
      // Each row is padded to four bytes. An 8-bit row 101 pixels wide takes (101 + 3) / 4 * 4 =
      // 104 bytes, and a 24-bit row of that width takes (303 + 3) / 4 * 4 = 304.
      const std::uint32_t stride = (u32(bmp, 18) * picture->bits / 8 + 3) / 4 * 4;
      // The file must end exactly after the pixel rows, so nothing may trail the image.
      EXPECT_EQ(bmp.size(), u32(bmp, 10) + stride * u32(bmp, 22)) << picture->file;
      ++checked;
    }
  }
  // Fourteen image controls are checked against thirteen table entries, so at least one picture is
  // shown by two controls.
  EXPECT_EQ(checked, 14);
}

TEST(Assets, TheIconIsOne32By32SixteenColourImageNumbered30001) {
  const auto icon = read("icon.bin");
  ASSERT_EQ(icon.size(), 744u);
  // In the icon image, offset 4 is the width and 8 the height. The height is doubled because it
  // spans the colour image and the mask. Offset 12 is the planes and 14 the bits per pixel; 4 bits
  // gives sixteen colours.
  EXPECT_EQ(u32(icon, 4), 32u);
  EXPECT_EQ(u32(icon, 8), 64u);  // image and mask
  EXPECT_EQ(u16(icon, 12), 1);
  EXPECT_EQ(u16(icon, 14), 4);

  // The group is a 6-byte header and one 14-byte entry. In the entry, bytes 6 to 8 are the width,
  // height and colour count, 12 the bit count, 14 the image size and 18 the image's resource id.
  const auto group = read("icon-group.bin");
  ASSERT_EQ(group.size(), 20u);
  EXPECT_EQ(u16(group, 2), 1);  // icons
  EXPECT_EQ(u16(group, 4), 1);  // one image
  EXPECT_EQ(group[6], 32);
  EXPECT_EQ(group[7], 32);
  EXPECT_EQ(group[8], 16);
  EXPECT_EQ(u16(group, 12), 4);
  EXPECT_EQ(u32(group, 14), 744u);
  EXPECT_EQ(u16(group, 18), IDI_QUILLSTONE_IMAGE);
}

}  // namespace
