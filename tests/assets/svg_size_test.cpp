/*
 * Reads SVG files from the fixtures' art folder and compares the status and size that readSvgSize
 * gives for each with a table.
 */
#include "assets/svg_size.h"
#include "fixture_paths.h"

#include <gtest/gtest.h>

namespace assets {
namespace {

struct SvgCase {
    const char* file;
    SvgSize::Status status;
    // Empty where no size is expected; a readable file without one still counts as Read. A row
    // gives both or neither, since w alone decides below whether the two are compared.
    std::optional<double> w, h;
};

TEST(SvgSize, ReadsTheRootSizeElseItsViewBox) {
    const SvgCase cases[] = {
        {"sized", SvgSize::Status::Read, 120, 80},
        {"boxed", SvgSize::Status::Read, 200, 100},
        {"inches", SvgSize::Status::Read, 96, 96},
        {"percent", SvgSize::Status::Read, 30, 15},
        {"sizeless", SvgSize::Status::Read, std::nullopt, std::nullopt},
        {"broken", SvgSize::Status::Unreadable, std::nullopt, std::nullopt},
        {"absent", SvgSize::Status::Missing, std::nullopt, std::nullopt},
    };
    for (const SvgCase& c : cases) {
        SvgSize size = readSvgSize(testing::fixtures() / "art" / (std::string(c.file) + ".svg"));
        EXPECT_EQ(size.status, c.status) << c.file;
        if (c.status == SvgSize::Status::Read) {
            // ASSERT leaves the test on a mismatch, so the lines below never read an empty
            // optional.
            ASSERT_EQ(size.w.has_value(), c.w.has_value()) << c.file;
            ASSERT_EQ(size.h.has_value(), c.h.has_value()) << c.file;
            if (c.w) {
                EXPECT_NEAR(*size.w, *c.w, 1e-9) << c.file;
                EXPECT_NEAR(*size.h, *c.h, 1e-9) << c.file;
            }
        }
    }
}

} // namespace
} // namespace assets
