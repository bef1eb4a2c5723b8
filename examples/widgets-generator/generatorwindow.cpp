// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#include "generatorwindow.h"

#include <QtCore/QSaveFile>
#include <QtGui/QPixmap>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {

// Builds a window that turns its controls into a barcode, previews it and writes it to a PNG or
// SVG file. The widgets and two colour members hold the settings; makeBarcode() reads them into a
// new Barcode for each preview and each save, so no symbol is kept between calls. The setters used
// by the command line change these same widgets and members, so both ways of setting a value end
// in updatePreview(). The symbology table works by position: an index of the type picker is also
// an index into the table and into typeNames().
struct Symbology
{
    const char *name; // as --type takes it
    const char *label;
    Zebrik::BarcodeType type;
    const char *example;
};

// The picker and typeNames() are both filled from this table in order, so a row added here appears
// in both. The first row supplies the initial text. Names must be lower case, because
// setTypeName() lowers its input before the lookup.
constexpr Symbology symbologies[] = {
    {"qr", "QR Code", Zebrik::BarcodeType::QRCode, "https://example.org"},
    {"datamatrix", "Data Matrix", Zebrik::BarcodeType::DataMatrix, "Zebrik"},
    {"aztec", "Aztec", Zebrik::BarcodeType::Aztec, "Zebrik"},
    {"pdf417", "PDF417", Zebrik::BarcodeType::PDF417, "Zebrik"},
    {"code128", "Code 128", Zebrik::BarcodeType::Code128, "Zebrik-128"},
    {"code93", "Code 93", Zebrik::BarcodeType::Code93, "ZEBRIK-93"},
    {"code39", "Code 39", Zebrik::BarcodeType::Code39, "ZEBRIK-39"},
    {"ean13", "EAN-13", Zebrik::BarcodeType::EAN13, "590123412345"},
    {"itf", "ITF", Zebrik::BarcodeType::ITF, "12345678901231"},
    {"codabar", "Codabar", Zebrik::BarcodeType::Codabar, "A40156B"},
};

// The quiet-zone choices, in the order of the picker.
enum QuietZoneChoice { StandardZone, SymbologyZone, NoZone, ModulesZone };

// Preview and PNG at this many pixels per module; bars 60 modules high.
constexpr int pixelsPerModule = 4;
// toSvg() gets this count as it is, while toImage() gets it in pixels: 4 × 60 = 240.
constexpr int barHeightModules = 60;

// The name shows the alpha only when there is some transparency: opaque red reads #ff0000,
// half-transparent red #80ff0000.
void paintSwatch(QPushButton *button, const QColor &color)
{
    QPixmap swatch(32, 16);
    swatch.fill(color);
    button->setIcon(swatch);
    button->setText(color.name(color.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb));
}

} // namespace

GeneratorWindow::GeneratorWindow(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(tr("Zebrik generator"));

    m_type = new QComboBox;
    for (const Symbology &symbology : symbologies)
        m_type->addItem(QString::fromLatin1(symbology.label), int(symbology.type));
    m_text = new QLineEdit(QString::fromLatin1(symbologies[0].example));
    m_foregroundButton = new QPushButton;
    m_backgroundButton = new QPushButton;
    paintSwatch(m_foregroundButton, m_foreground);
    paintSwatch(m_backgroundButton, m_background);
    m_quietZone = new QComboBox;
    m_quietZone->addItems({tr("Standard minimum"), tr("Symbology's own"), tr("None"), tr("Modules:")});
    m_quietZoneModules = new QSpinBox;
    // setQuietZoneName() checks numbers against this range, so a change here also changes what the
    // command line accepts.
    m_quietZoneModules->setRange(0, 40);
    m_quietZoneModules->setValue(4);
    m_quietZoneModules->setEnabled(false);
    auto *quietZoneRow = new QHBoxLayout;
    quietZoneRow->addWidget(m_quietZone, 1);
    quietZoneRow->addWidget(m_quietZoneModules);

    auto *form = new QFormLayout;
    form->addRow(tr("&Symbology"), m_type);
    form->addRow(tr("&Text"), m_text);
    form->addRow(tr("&Foreground"), m_foregroundButton);
    form->addRow(tr("&Background"), m_backgroundButton);
    // The label is made by hand because a row whose field is a layout gets no buddy by itself;
    // without one, the Alt+Q shortcut would not reach the picker.
    auto *quietZoneLabel = new QLabel(tr("&Quiet zone"));
    quietZoneLabel->setBuddy(m_quietZone);
    form->addRow(quietZoneLabel, quietZoneRow);

    m_savePng = new QPushButton(tr("Save &PNG..."));
    m_saveSvg = new QPushButton(tr("Save S&VG..."));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_savePng);
    buttons->addWidget(m_saveSvg);
    auto *controls = new QVBoxLayout;
    controls->addLayout(form);
    controls->addStretch(1);
    controls->addLayout(buttons);

    m_preview = new QLabel;
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setMinimumSize(320, 240);
    m_status = new QLabel;
    m_status->setWordWrap(true);
    auto *previewColumn = new QVBoxLayout;
    previewColumn->addWidget(m_preview, 1);
    previewColumn->addWidget(m_status);

    // Installing the layout on the window makes the window the parent of the widgets created above
    // without one, so it deletes them.
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(controls);
    layout->addLayout(previewColumn, 1);

    // Connected only after the pickers are filled and all widgets exist: adding the first item
    // already changes the current index, and the handlers read the other controls.
    connect(m_type, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A payload the new symbology cannot take is replaced by its example.
        if (index >= 0 && makeBarcode().error() != Zebrik::BarcodeError::NoError)
            m_text->setText(QString::fromLatin1(symbologies[index].example));
        updatePreview();
    });
    connect(m_text, &QLineEdit::textChanged, this, &GeneratorWindow::updatePreview);
    connect(m_foregroundButton, &QPushButton::clicked, this, [this] { chooseColor(m_foreground, m_foregroundButton); });
    connect(m_backgroundButton, &QPushButton::clicked, this, [this] { chooseColor(m_background, m_backgroundButton); });
    connect(m_quietZone, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_quietZoneModules->setEnabled(index == ModulesZone);
        updatePreview();
    });
    connect(m_quietZoneModules, &QSpinBox::valueChanged, this, &GeneratorWindow::updatePreview);
    connect(m_savePng, &QPushButton::clicked, this, [this] { saveAs(tr("PNG image (*.png)")); });
    connect(m_saveSvg, &QPushButton::clicked, this, [this] { saveAs(tr("SVG document (*.svg)")); });
    // No signal has reached the handlers yet, so the first preview is drawn by hand.
    updatePreview();
}

// Static, so that the command line can list the names in its help before a window exists.
QStringList GeneratorWindow::typeNames()
{
    QStringList names;
    for (const Symbology &symbology : symbologies)
        names << QString::fromLatin1(symbology.name);
    return names;
}

// Ignores case. A change of index runs the picker's handler, which may replace the current text by
// the new type's example, so a caller with its own text sets it afterwards.
bool GeneratorWindow::setTypeName(const QString &name)
{
    const int index = typeNames().indexOf(name.toLower());
    if (index < 0)
        return false;
    m_type->setCurrentIndex(index);
    return true;
}

// The preview follows through the textChanged signal, so no redraw is asked for here.
void GeneratorWindow::setText(const QString &text)
{
    m_text->setText(text);
}

// Stores the colour unchecked, so the caller passes a valid one. No signal reports a colour
// change, hence the explicit swatch and redraw.
void GeneratorWindow::setForeground(const QColor &color)
{
    m_foreground = color;
    paintSwatch(m_foregroundButton, color);
    updatePreview();
}

void GeneratorWindow::setBackground(const QColor &color)
{
    m_background = color;
    paintSwatch(m_backgroundButton, color);
    updatePreview();
}

// Names are matched exactly, in lower case. On false the controls are left as they were.
bool GeneratorWindow::setQuietZoneName(const QString &name)
{
    bool isNumber = false;
    const int modules = name.toInt(&isNumber);
    // The range is tested first because a spin box silently clamps: 50 would become 40. Here 50
    // falls through to the names, matches none and is refused.
    if (isNumber && modules >= m_quietZoneModules->minimum() && modules <= m_quietZoneModules->maximum()) {
        m_quietZoneModules->setValue(modules);
        m_quietZone->setCurrentIndex(ModulesZone);
        return true;
    }
    // Same order as the first three values of QuietZoneChoice, since the position found becomes
    // the picker's index.
    const QStringList names = {QStringLiteral("standard"), QStringLiteral("symbology"), QStringLiteral("none")};
    const int index = names.indexOf(name);
    if (index < 0)
        return false;
    m_quietZone->setCurrentIndex(index);
    return true;
}

// Reads the type back from the item data, where the constructor stored the enum value as an int.
// It reports nothing itself; callers look at error() or at an empty result.
Zebrik::Barcode GeneratorWindow::makeBarcode() const
{
    auto barcode = Zebrik::Barcode::create(Zebrik::BarcodeType(m_type->currentData().toInt()));
    barcode->setData(m_text->text());
    barcode->setForegroundColor(m_foreground);
    barcode->setBackgroundColor(m_background);
    switch (m_quietZone->currentIndex()) {
    case StandardZone:
        barcode->setQuietZone(Zebrik::QuietZone::Standard);
        break;
    case SymbologyZone:
        barcode->setQuietZone(Zebrik::QuietZone::Symbology);
        break;
    case NoZone:
        barcode->setQuietZone(Zebrik::QuietZone::Modules, 0);
        break;
    default:
        barcode->setQuietZone(Zebrik::QuietZone::Modules, m_quietZoneModules->value());
        break;
    }
    return std::move(*barcode);
}

// A null image is the sign that the settings give no symbol; both save buttons are then disabled
// and the barcode's own message is shown.
void GeneratorWindow::updatePreview()
{
    Zebrik::Barcode barcode = makeBarcode();
    const QImage image = barcode.toImage(pixelsPerModule, pixelsPerModule * barHeightModules);
    const bool valid = !image.isNull();
    m_savePng->setEnabled(valid);
    m_saveSvg->setEnabled(valid);
    if (!valid) {
        m_preview->setPixmap(QPixmap());
        m_preview->setText(tr("No symbol"));
        m_status->setText(barcode.errorString());
        return;
    }
    // Shrunk by a whole factor when too large, so the modules stay even.
    QPixmap pixmap = QPixmap::fromImage(image);
    // Adding one less than the limit makes the division round up, so the result fits 480 × 360. An
    // image of 1000 × 240 gives 3 and 1, hence factor 3 and 333 × 80. The status line still states
    // the full size.
    const int factor = qMax(1, qMax((image.width() + 479) / 480, (image.height() + 359) / 360));
    if (factor > 1)
        pixmap = pixmap.scaled(image.size() / factor, Qt::KeepAspectRatio, Qt::FastTransformation);
    m_preview->setPixmap(pixmap);
    m_status->setText(
        tr("%1 × %2 pixels at %3 pixels per module").arg(image.width()).arg(image.height()).arg(pixelsPerModule));
}

// Only a name ending in .svg, in either case, selects SVG; other names get PNG data. The error
// text is set on failure but not cleared on success, so it has meaning only after false.
bool GeneratorWindow::save(const QString &fileName)
{
    Zebrik::Barcode barcode = makeBarcode();
    QByteArray bytes;
    if (fileName.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        bytes = barcode.toSvg(0.33, barHeightModules);
    } else {
        const QImage image = barcode.toImage(pixelsPerModule, pixelsPerModule * barHeightModules);
        if (!image.isNull()) {
            // QSaveFile replaces the target only in commit(), so a failed write leaves an existing
            // file as it was.
            QSaveFile file(fileName);
            if (file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit())
                return true;
            m_error = tr("cannot write %1: %2").arg(fileName, file.errorString());
            return false;
        }
    }
    // A PNG without an image also arrives here, with bytes still empty, and shares the error
    // reporting with SVG.
    if (bytes.isEmpty() && barcode.error() != Zebrik::BarcodeError::NoError) {
        m_error = barcode.errorString();
        return false;
    }
    QSaveFile file(fileName);
    // The empty test comes first so that no file is opened when there is nothing to write.
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_error = bytes.isEmpty() ? tr("no symbol") : tr("cannot write %1: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}

// The colour is a reference to the member to change, so it must be passed with the button that
// shows that member.
void GeneratorWindow::chooseColor(QColor &color, QPushButton *button)
{
    const QColor chosen = QColorDialog::getColor(color, this, tr("Colour"), QColorDialog::ShowAlphaChannel);
    // Cancelling the dialog returns an invalid colour, and the old one stays.
    if (!chosen.isValid())
        return;
    color = chosen;
    paintSwatch(button, color);
    updatePreview();
}

// The outcome replaces the size in the status line until the next preview update. An empty name
// means the dialog was cancelled.
void GeneratorWindow::saveAs(const QString &filter)
{
    const QString fileName = QFileDialog::getSaveFileName(this, tr("Save symbol"), QString(), filter);
    if (fileName.isEmpty())
        return;
    if (!save(fileName))
        m_status->setText(m_error);
    else
        m_status->setText(tr("Saved %1").arg(fileName));
}
