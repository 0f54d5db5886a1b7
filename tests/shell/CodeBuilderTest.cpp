/*
 * Checks the exact text that `CodeBuilder` generates. Namespaces, lines and nested blocks are
 * collected first, with callbacks adding the content of each block, and `Build` then puts a title
 * line and the `using` lines in front of them. The title is taken from the path given to `Build`.
 */
#include "shell/common/CodeBuilder.h"

#include <gtest/gtest.h>

namespace orvel::shell {
namespace {

TEST(CodeBuilderTest, HeaderListsEachNamespaceOnceInTheOrderFirstAdded) {
    CodeBuilder code;
    code.AddUsing("A");
    code.AddUsing("B");
    code.AddUsing("A");
    // The namespace is the part before the last dot, here "B", which is already listed. Empty
    // names and names without a dot add nothing.
    code.AddUsingOf("B.Thing");
    code.AddUsing("");
    code.AddUsingOf("NoNamespace");
    code.AddUsingOf("");
    code.Append("X");
    EXPECT_EQ(code.Build("Assets/Gen/Items.cs"), "//Items Auto Generate\nusing A;\nusing B;\nX\n");
}

TEST(CodeBuilderTest, BlocksIndentTheirLinesByTabs) {
    CodeBuilder code;
    code.Append("class A", [&] { code.Append("int x;"); });
    // Ignoring the brackets drops only the brace lines; the content is still indented by one tab.
    code.Append(
        "label:", [&] { code.Append("y();"); }, /*ignoreBracket=*/true);
    // A null action writes the line alone, with no empty block after it.
    code.Append("plain", nullptr);
    EXPECT_EQ(code.Build("A"), "//A Auto Generate\n"
                               "class A\n"
                               "{\n"
                               "\tint x;\n"
                               "}\n"
                               "label:\n"
                               "\ty();\n"
                               "plain\n");
    EXPECT_EQ(code.Indent(), 0);
}

TEST(CodeBuilderTest, DirectivesStayAtTheStartOfTheirLines) {
    CodeBuilder code;
    code.SetNamespace("Orvel.Game", [&] {
        code.Append("class B", [&] {
            // Directives ignore the current indent but do not change it: inside the namespace and
            // the class, the code between them keeps its two tabs.
            code.AppendIf(
                "UNITY_ANDROID", [&] { code.Append("int a;"); }, [&] { code.Append("int b;"); });
            code.AppendIf("DEBUG", [&] { code.Append("int c;"); });
        });
    });
    // Only the last extension is removed, so "B.g.cs" gives "B.g".
    EXPECT_EQ(code.Build("/x/y/B.g.cs"), "//B.g Auto Generate\n"
                                         "namespace Orvel.Game\n"
                                         "{\n"
                                         "\tclass B\n"
                                         "\t{\n"
                                         "#if UNITY_ANDROID\n"
                                         "\t\tint a;\n"
                                         "#else\n"
                                         "\t\tint b;\n"
                                         "#endif\n"
                                         "#if DEBUG\n"
                                         "\t\tint c;\n"
                                         "#endif\n"
                                         "\t}\n"
                                         "}\n");
}

TEST(CodeBuilderTest, AnEmptyNamespaceRunsTheActionAlone) {
    CodeBuilder code;
    code.SetNamespace("", [&] { code.Append("X"); });
    // Backslashes separate folders too, and with no namespace neither braces nor indent appear.
    EXPECT_EQ(code.Build("C:\\gen\\Z.cs"), "//Z Auto Generate\nX\n");
}

} // namespace
} // namespace orvel::shell
