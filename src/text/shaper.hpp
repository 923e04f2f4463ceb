#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/font_set.hpp"
#include "text/shaped_line.hpp"
#include "text/utf8.hpp"

struct hb_buffer_t;

// Lays a title out on one line: characters that are not UTF-8 become U+FFFD,
// FriBidi finds the direction of each part (the paragraph's from its first
// strong character, as GTK does), each character gets a face, and HarfBuzz
// shapes each run of one face, script and direction. Keeps its working
// storage between titles.
class Shaper {
  public:
    // More characters than any window shows on one line; a longer title is
    // shaped up to here and marked cut, so that pasting a mebibyte costs no
    // more than this.
    static constexpr std::size_t max_characters = 4096;

    explicit Shaper(FontSet& fonts);
    ~Shaper();
    Shaper(const Shaper&) = delete;
    Shaper& operator=(const Shaper&) = delete;

    ShapedLine shape(std::string_view utf8, float pixel_size);

  private:
    void choose_faces();
    void find_scripts();
    void find_levels();
    void shape_run(ShapedRun& run, std::size_t from, std::size_t to, float pixel_size, ShapedLine& line);

    FontSet& fonts_;
    hb_buffer_t* buffer_;
    DecodedText text_;
    std::vector<std::uint8_t> emoji_;
    std::vector<FaceId> faces_;
    std::vector<std::uint32_t> scripts_;
    std::vector<std::uint32_t> bidi_types_;
    std::vector<std::uint32_t> brackets_;
    std::vector<std::int8_t> levels_; // FriBidiLevel
    std::uint8_t paragraph_level_ = 0;
};
