/*
 * Collects body text in one string and the imported namespaces in a separate list, which Build
 * joins under a title line. Nested blocks come from callbacks that append to the same builder
 * while the indent is raised, so output order is call order. Build changes nothing and can be
 * called repeatedly.
 */
#include "shell/common/CodeBuilder.h"

#include <algorithm>

namespace orvel::shell {

namespace {
constexpr std::string_view kLineEnd = "\n";
}

void CodeBuilder::AppendRaw(std::string_view line) {
    m_StringBuilder += line;
    m_StringBuilder += kLineEnd;
}

void CodeBuilder::Append(std::string_view line) {
    // Clamped because a negative indent cast to size_t would ask for an enormous run of tabs.
    m_StringBuilder.append(static_cast<size_t>(std::max(m_Indent, 0)), '\t');
    AppendRaw(line);
}

CodeBuilder& CodeBuilder::Append(std::string_view line, const Action& action, bool ignoreBracket) {
    Append(line);
    // An empty action leaves just the line, with no braces.
    if (!action) {
        return *this;
    }
    if (!ignoreBracket) {
        Append("{");
    }
    // Raised only around the action, so both braces line up with the heading: at indent 1 they get
    // one tab and the body two.
    ++m_Indent;
    action();
    --m_Indent;
    if (!ignoreBracket) {
        Append("}");
    }
    return *this;
}

CodeBuilder& CodeBuilder::AppendIf(std::string_view condition, const Action& action, const Action& elseAction) {
    // The indent is left alone, so lines the actions append keep the depth of the surrounding
    // code.
    AppendRaw(std::string("#if ").append(condition));
    if (action) {
        action();
    }
    if (elseAction) {
        AppendRaw("#else");
        elseAction();
    }
    AppendRaw("#endif");
    return *this;
}

void CodeBuilder::SetNamespace(std::string_view name, const Action& action) {
    if (name.empty()) {
        if (action) {
            action();
        }
        return;
    }
    Append(std::string("namespace ").append(name), action);
}

void CodeBuilder::AddUsing(std::string_view namespaceName) {
    if (namespaceName.empty() || std::find(m_Usings.begin(), m_Usings.end(), namespaceName) != m_Usings.end()) {
        return;
    }
    m_Usings.emplace_back(namespaceName);
}

void CodeBuilder::AddUsingOf(std::string_view qualifiedTypeName) {
    const size_t dot = qualifiedTypeName.rfind('.');
    if (dot != std::string_view::npos) {
        AddUsing(qualifiedTypeName.substr(0, dot));
    }
}

std::string CodeBuilder::Build(std::string_view sourceFilePath) const {
    // Both separators: generated files are named by tools on any platform.
    std::string_view name = sourceFilePath;
    if (const size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos) {
        name.remove_prefix(slash + 1);
    }
    // Only the last extension goes: "Assets/Ids.g.cs" becomes "Ids.g".
    if (const size_t dot = name.rfind('.'); dot != std::string_view::npos) {
        name = name.substr(0, dot);
    }
    std::string text = "//";
    text.append(name).append(" Auto Generate").append(kLineEnd);
    for (const std::string& usingName : m_Usings) {
        text.append("using ").append(usingName).append(";").append(kLineEnd);
    }
    text += m_StringBuilder;
    return text;
}

} // namespace orvel::shell
