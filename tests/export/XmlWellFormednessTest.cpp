// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/XmlWellFormedness.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane::testing {
namespace {

// The MathML checks are only as good as this checker: it must refuse the
// faults an exporter could make, not just accept what they write.
TEST(XmlWellFormednessTest, AcceptsWellFormedDocuments)
{
    for (const std::string xml : {"<a/>", "<a></a>", " <a>x &lt; y &amp;&#215;&#xD7;</a>\n",
                                  "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>π</mi></math>",
                                  "<a b='1' c=\"2\"><d/><e>&gt;</e></a>"}) {
        SCOPED_TRACE(xml);
        EXPECT_EQ(XmlWellFormedness::firstError(xml), std::nullopt);
    }
}

TEST(XmlWellFormednessTest, RejectsMalformedDocuments)
{
    for (const std::string xml : {"", "text", "<mo><</mo>", "<mo><=</mo>", "<a>&</a>", "<a>&nbsp;</a>",
                                  "<a><b></a></b>", "<a>", "<a></a><b></b>", "<a></a>tail", "<a b=1/>",
                                  "<a b='1' b='2'/>", "<a>\x01</a>", "<a><!-- c --></a>", "<a>]]></a>"}) {
        SCOPED_TRACE(xml);
        EXPECT_NE(XmlWellFormedness::firstError(xml), std::nullopt);
    }
}

} // namespace
} // namespace quorvane::testing
