// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

#include <Zebrik/barcode.h>

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The generator's window: what to encode and how on the left, the symbol as
// it will be saved on the right.
class GeneratorWindow : public QWidget
{
    Q_OBJECT

public:
    explicit GeneratorWindow(QWidget *parent = nullptr);

    // The same settings as the controls, for the command line.
    bool setTypeName(const QString &name);
    void setText(const QString &text);
    void setForeground(const QColor &color);
    void setBackground(const QColor &color);
    // "standard", "symbology", "none" or a number of modules.
    bool setQuietZoneName(const QString &name);

    // Writes the symbol as PNG, or as SVG when @p fileName ends in ".svg";
    // false with errorString() set when there is no symbol or no file.
    bool save(const QString &fileName);
    QString errorString() const { return m_error; }

    // The names --type takes.
    static QStringList typeNames();

private:
    void chooseColor(QColor &color, QPushButton *button);
    void updatePreview();
    void saveAs(const QString &filter);
    Zebrik::Barcode makeBarcode() const;

    QComboBox *m_type = nullptr;
    QLineEdit *m_text = nullptr;
    QPushButton *m_foregroundButton = nullptr;
    QPushButton *m_backgroundButton = nullptr;
    QComboBox *m_quietZone = nullptr;
    QSpinBox *m_quietZoneModules = nullptr;
    QLabel *m_preview = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_savePng = nullptr;
    QPushButton *m_saveSvg = nullptr;
    QColor m_foreground = Qt::black;
    QColor m_background = Qt::white;
    QString m_error;
};
