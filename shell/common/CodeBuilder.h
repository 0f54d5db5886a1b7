#pragma once
// Assembles the text of a generated source file line by line: tab indentation, brace blocks,
// conditional-compilation blocks, a namespace block and a header of imported namespaces. For tools that
// generate code; the running game does not use it.
//
//   CodeBuilder code;
//   code.AddUsing("System");
//   code.SetNamespace("Orvel.Game", [&] {
//       code.Append("public static class Ids", [&] { code.Append("public const int Diamond = 11;"); });
//   });
//   std::string text = code.Build("Assets/Scripts/Ids.cs");
//
// gives
//   //Ids Auto Generate
//   using System;
//   namespace Orvel.Game
//   {
//   <tab>public static class Ids
//   <tab>{
//   <tab><tab>public const int Diamond = 11;
//   <tab>}
//   }
// Every line ends with "\n".

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::shell {

class CodeBuilder {
public:
    using Action = std::function<void()>;

    // A body line: the current indent in tabs, then the line.
    void Append(std::string_view line);
    // The line, then with an action: its lines one tab deeper, between "{" and "}" unless `ignoreBracket`.
    CodeBuilder& Append(std::string_view line, const Action& action, bool ignoreBracket = false);
    // "#if <condition>", the action, with an else action "#else" and that action, then "#endif". The three
    // directive lines are never indented.
    CodeBuilder& AppendIf(std::string_view condition, const Action& action, const Action& elseAction = nullptr);
    // The action inside "namespace <name>" and braces; with an empty name the action alone.
    void SetNamespace(std::string_view name, const Action& action);

    // A namespace for the header, each once, in the order first added; empty names are ignored.
    void AddUsing(std::string_view namespaceName);
    // The namespace of a dotted type name ("Orvel.Game.PlayerData" adds "Orvel.Game"); nothing for an empty
    // name or a type outside any namespace.
    void AddUsingOf(std::string_view qualifiedTypeName);

    // "//" + the file's name without folder and extension + " Auto Generate", the using lines, the body.
    std::string Build(std::string_view sourceFilePath) const;

    int Indent() const { return m_Indent; }

private:
    void AppendRaw(std::string_view line);

    std::vector<std::string> m_Usings;
    std::string m_StringBuilder;
    int m_Indent = 0;
};

} // namespace orvel::shell
