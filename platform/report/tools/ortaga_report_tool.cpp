// ortaga_report_tool check FILE...   (broken templates, and rows of cells wider than the page)
// ortaga_report_tool render TEMPLATE [--data NAME=FILE.csv]... [--var NAME=VALUE]... (--pdf OUT | --csv OUT)
// Data files: ";"-separated UTF-8 text, field names on the first line; numbers (1234.56) and dates
// (dd/mm/yyyy) are read as such.
#include <Report.h>

#include <Currency.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>

using ortaga::Currency;

using namespace ortaga::report;

namespace {

// The text is converted to the locale's encoding because stderr is a byte stream. The temporary
// byte array lives until the call ends, so the pointer stays valid for fprintf.
void printError(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// The first line that isn't empty gives the field names and the others become rows. Cells are cut
// at every ";" with no quoting, so a value can't contain one.
std::shared_ptr<MemoryDataset> readCsv(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ReportError(QStringLiteral("Não foi possível abrir %1: %2").arg(path, f.errorString()));
    QTextStream in(&f);
    auto data = std::make_shared<MemoryDataset>();
    // Only a point counts as the decimal separator: "1234.56" becomes a number, while "1.234,56"
    // and "1e3" stay text.
    static const QRegularExpression number(QStringLiteral(R"(^-?\d+(\.\d+)?$)"));
    // Day and month need two digits each: "05/01/2024" matches, "5/1/2024" stays text.
    static const QRegularExpression date(QStringLiteral(R"(^\d\d/\d\d/\d\d\d\d$)"));
    bool header = true;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty())
            continue;
        const QStringList cells = line.split(';');
        if (header) {
            data->setFields(cells);
            header = false;
            continue;
        }
        QVariantList row;
        for (const QString& c : cells) {
            if (number.match(c).hasMatch())
                row << QVariant::fromValue(*Currency::parse(c));
            else if (date.match(c).hasMatch())
                row << QDate::fromString(c, QStringLiteral("dd/MM/yyyy"));
            else
                row << c;
        }
        // Each row ends with as many cells as there are fields. With three fields, "a;b" gets a
        // null third cell, and "a;b;c;d" loses its fourth in the cut below.
        while (row.size() < data->fieldNames().size())
            row << QVariant();
        row = row.mid(0, data->fieldNames().size());
        data->addRow(row);
    }
    return data;
}

int check(const QStringList& files) {
    int failures = 0;
    for (const QString& file : files) {
        try {
            Report report;
            report.loadFromFile(file);
            for (const QString& p : report.layoutProblems()) {
                printError(p);
                ++failures;
            }
        } catch (const ReportError& e) {
            // A template that can't be loaded counts as one failure and the loop goes on, so a
            // single run reports on all the files.
            printError(e.mensagem());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}

// The template comes first and is loaded before the options are read, because data sets and
// variables are set on the loaded report as they appear.
int render(const QStringList& args) {
    if (args.isEmpty())
        throw ReportError(QStringLiteral("Informe o modelo de relatório."));
    Report report;
    report.loadFromFile(args[0]);
    QString pdf, csv;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option at the end of the line gets an empty value, which fails the test in each
        // branch and so ends in the invalid argument error.
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == "--data" && value.contains('=')) {
            // Only the first "=" separates: "FILTRO=a=b" gives the name FILTRO and the value
            // "a=b". The same holds for --var.
            report.setDataset(value.section('=', 0, 0), readCsv(value.section('=', 1)));
        } else if (a == "--var" && value.contains('=')) {
            report.setVariable(value.section('=', 0, 0), value.section('=', 1));
        } else if (a == "--pdf" && !value.isEmpty()) {
            pdf = value;
        } else if (a == "--csv" && !value.isEmpty()) {
            csv = value;
        } else {
            throw ReportError(QStringLiteral("Argumento inválido: %1").arg(a));
        }
        // Steps over the value just used; the loop's own increment then moves to the next option.
        ++i;
    }
    if (pdf.isEmpty() && csv.isEmpty())
        throw ReportError(QStringLiteral("Informe --pdf ou --csv."));
    // Prepared once, so the PDF and the spreadsheet come from the same result when both are asked
    // for.
    const PreparedReport prepared = report.prepare();
    if (!pdf.isEmpty())
        prepared.writePdf(pdf);
    if (!csv.isEmpty())
        prepared.writeSpreadsheet(csv);
    std::printf("%d página(s)\n", prepared.pageCount());
    return 0;
}

} // namespace

// Exit codes: 0 for success, 1 for problems found or a ReportError, 2 for a missing or unknown
// command. The arguments are copied before the Qt application is built, since its constructor may
// remove options it recognises from argv.
int main(int argc, char** argv) {
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QStringList args;
    for (int i = 2; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    try {
        if (command == "check") {
            QCoreApplication app(argc, argv);
            return check(args);
        }
        if (command == "render") {
            // Rendering needs a GUI application even on a server without a display. The variable
            // must be set before the constructor, which picks the platform plugin, and a choice
            // already made by the user is kept.
            if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            QGuiApplication app(argc, argv);
            return render(args);
        }
    } catch (const ReportError& e) {
        printError(e.mensagem());
        return 1;
    }
    printError(QStringLiteral("Uso: ortaga_report_tool check MODELO...\n"
                              "     ortaga_report_tool render MODELO [--data NOME=arquivo.csv]... "
                              "[--var NOME=VALOR]... (--pdf SAIDA | --csv SAIDA)"));
    return 2;
}
