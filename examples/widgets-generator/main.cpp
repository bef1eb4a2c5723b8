// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

// A barcode generator with Qt Widgets: pick a symbology, type the text, pick
// the colours and the quiet zone, watch the preview, save PNG or SVG.
#include "generatorwindow.h"

#include <QtCore/QCommandLineParser>
#include <QtWidgets/QApplication>

#include <cstdio>

// Sets up the generator window from the command line, then saves the symbol, takes a picture of
// the window or runs it interactively. Options pass through the window's setters, so they act like
// the controls. Saving comes first and ends the program, so a screenshot asked for together with
// it is not taken. The exit code is 2 for a value the program rejects, 1 when writing fails and 0
// after a successful write.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("widgets-generator"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Makes barcodes. With --save, writes one and quits."));
    parser.addHelpOption();
    const QCommandLineOption typeOption(QStringLiteral("type"),
                                        QStringLiteral("Symbology: %1.").arg(GeneratorWindow::typeNames().join(u", ")),
                                        QStringLiteral("TYPE"));
    const QCommandLineOption textOption(QStringLiteral("text"), QStringLiteral("The payload."), QStringLiteral("TEXT"));
    const QCommandLineOption foregroundOption(
        QStringLiteral("foreground"), QStringLiteral("Bar colour, a name or #rrggbb."), QStringLiteral("COLOUR"));
    const QCommandLineOption backgroundOption(
        QStringLiteral("background"), QStringLiteral("Space colour, a name or #rrggbb."), QStringLiteral("COLOUR"));
    const QCommandLineOption quietZoneOption(QStringLiteral("quiet-zone"),
                                             QStringLiteral("standard, symbology, none or a number of modules."),
                                             QStringLiteral("ZONE"));
    const QCommandLineOption saveOption(QStringLiteral("save"),
                                        QStringLiteral("Writes the symbol to FILE (.png or .svg) and quits."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
                                              QStringLiteral("Saves a picture of the window to PNG and quits."),
                                              QStringLiteral("PNG"));
    parser.addOptions(
        {typeOption, textOption, foregroundOption, backgroundOption, quietZoneOption, saveOption, screenshotOption});
    // Handles --help and unknown options by itself, ending the program without returning here.
    parser.process(app);

    // For rejected option values only; a failed save below returns 1 instead.
    auto fail = [](const QString &message) {
        std::fprintf(stderr, "widgets-generator: %s\n", qPrintable(message));
        return 2;
    };
    GeneratorWindow window;
    // The type goes before the text: changing the type may replace a text it cannot encode by an
    // example. In this order the given text stays, and an unsuitable one is reported by save().
    if (parser.isSet(typeOption) && !window.setTypeName(parser.value(typeOption)))
        return fail(QStringLiteral("unknown type %1").arg(parser.value(typeOption)));
    if (parser.isSet(textOption))
        window.setText(parser.value(textOption));
    // One loop gives both colours the same check; the flag picks the setter, and pointers avoid
    // copying the options.
    for (const auto &[option, isForeground] : {std::pair{&foregroundOption, true}, {&backgroundOption, false}}) {
        if (!parser.isSet(*option))
            continue;
        const QColor color = QColor::fromString(parser.value(*option));
        // The setters store what they get, so an unknown colour name has to be stopped here.
        if (!color.isValid())
            return fail(QStringLiteral("not a colour: %1").arg(parser.value(*option)));
        isForeground ? window.setForeground(color) : window.setBackground(color);
    }
    if (parser.isSet(quietZoneOption) && !window.setQuietZoneName(parser.value(quietZoneOption)))
        return fail(QStringLiteral("unknown quiet zone %1").arg(parser.value(quietZoneOption)));

    // Runs before show(), so no window appears when only a file is wanted.
    if (parser.isSet(saveOption)) {
        if (!window.save(parser.value(saveOption))) {
            std::fprintf(stderr, "widgets-generator: %s\n", qPrintable(window.errorString()));
            return 1;
        }
        return 0;
    }
    window.show();
    if (parser.isSet(screenshotOption)) {
        // Takes the larger of hint and minimum in each direction: a hint of 700 × 400 becomes 760
        // × 400.
        window.resize(window.sizeHint().expandedTo({760, 360}));
        // grab() renders the widget directly, so the picture needs no running event loop.
        return window.grab().save(parser.value(screenshotOption)) ? 0 : 1;
    }
    return app.exec();
}
