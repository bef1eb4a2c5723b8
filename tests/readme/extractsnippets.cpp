// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// Turns the README's code blocks into readmeblocks.h's tables: every ```cpp
// block becomes a member function of a QObject (its #include lines go to the
// top of the file, the rest is the body, #line pointing at the README), and
// every ```qml block a string.
// Usage: extractsnippets README.md OUTPUT.cpp
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>

#include <cstdio>

namespace {

struct Snippet
{
    QString language;
    int line = 0; // of the opening fence, counted from 1
    QStringList body;
};

int fail(const char *message, const QString &detail)
{
    std::fprintf(stderr, "extractsnippets: %s %s\n", message, qPrintable(detail));
    return 1;
}

// A C++ raw string literal holding @p text; the delimiter cannot occur in it.
QString rawString(const QString &text)
{
    return QStringLiteral("R\"zebrik_snippet(") + text + QStringLiteral(")zebrik_snippet\"");
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3)
        return fail("usage: extractsnippets README.md OUTPUT.cpp", QString());
    QFile readme(QString::fromLocal8Bit(argv[1]));
    if (!readme.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail("cannot read", readme.fileName());

    QList<Snippet> snippets;
    Snippet *open = nullptr;
    bool inOtherBlock = false;
    int lineNumber = 0;
    QTextStream in(&readme);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNumber;
        const bool fence = line.startsWith(QLatin1String("```"));
        if (open) {
            if (fence)
                open = nullptr;
            else
                open->body << line;
        } else if (inOtherBlock) {
            inOtherBlock = !fence;
        } else if (fence) {
            const QString language = line.mid(3).trimmed();
            if (language == QLatin1String("cpp") || language == QLatin1String("qml")) {
                snippets.append({language, lineNumber, {}});
                open = &snippets.last();
            } else {
                inOtherBlock = true;
            }
        }
    }
    if (open || inOtherBlock)
        return fail("a code block is not closed in", readme.fileName());

    QStringList includes;
    QString members;
    QString cppRows;
    QString qmlRows;
    for (const Snippet &snippet : snippets) {
        if (snippet.language == QLatin1String("qml")) {
            qmlRows += QStringLiteral("        {%1, %2},\n").arg(snippet.line).arg(rawString(snippet.body.join(u'\n')));
            continue;
        }
        QString body;
        for (const QString &line : snippet.body) {
            if (line.startsWith(QLatin1String("#include"))) {
                if (!includes.contains(line))
                    includes << line;
                body += u'\n'; // keeps the #line numbering
            } else {
                body += QStringLiteral("        ") + line + u'\n';
            }
        }
        members += QStringLiteral("    void blockAtLine%1()\n    {\n#line %2 \"%3\"\n%4    }\n")
                       .arg(snippet.line)
                       .arg(snippet.line + 1)
                       .arg(readme.fileName(), body);
        cppRows += QStringLiteral("        {%1, [] { ReadmeBlocks().blockAtLine%1(); }},\n").arg(snippet.line);
    }
    if (snippets.isEmpty())
        return fail("no cpp or qml block in", readme.fileName());

    QSaveFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Text))
        return fail("cannot write", output.fileName());
    QTextStream out(&output);
    out << "// Generated from README.md by extractsnippets; edit the README instead.\n"
        << includes.join(u'\n') << "\n\n#include \"readmeblocks.h\"\n\n#include <QtCore/QObject>\n\n"
        << "namespace {\n\nclass ReadmeBlocks : public QObject\n{\npublic:\n"
        << members << "};\n\n} // namespace\n\n"
        << "QList<ReadmeCppBlock> readmeCppBlocks()\n{\n    return {\n"
        << cppRows << "    };\n}\n\n"
        << "QList<ReadmeQmlBlock> readmeQmlBlocks()\n{\n    return {\n"
        << qmlRows << "    };\n}\n";
    out.flush();
    if (!output.commit())
        return fail("cannot write", output.fileName());
    return 0;
}
