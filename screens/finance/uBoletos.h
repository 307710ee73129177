#pragma once

#include "Cobranca.h"
#include "PreparedReport.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The slip pages of an issue: one A4 page per slip, the payer's receipt above the cut line and the
// compensation form with the Interleaved 2 of 5 bar code below.
ortaga::report::PreparedReport paginasBoletos(const ortaga::financeiro::EmissaoBoletos& emissao);

// Issues, prints and e-mails the bank slips of a set of receivable titles of one customer.
class TdtmCBR {
public:
    // The caller's question and input box texts.
    struct Textos {
        QString pergunta;
        QString legenda;
        QString rotulo;
    };
    static const Textos Receber; // receivables list
    static const Textos Venda;   // sale closing instalments
    static const Textos NFe;     // NF-e entry screen

    explicit TdtmCBR(ortaga::financeiro::Cobranca& cobranca, QWidget* parent = nullptr);

    // Numbers the titles, shows the slips (print and PDF from the preview), then asks whether to e-mail
    // them. Errors are shown to the user; returns whether the slips were shown.
    bool ImprimirBoletos(const QList<int>& titulos, const Textos& textos);

    // What the window layer does; tests replace them.
    std::function<void(const ortaga::report::PreparedReport&)> mostrar;
    std::function<std::optional<QString>(const QString& legenda, const QString& rotulo, const QString& texto)>
        pedirTexto;
    QString arquivoCAEmail; // extra trusted authorities of the mail server (tests)

private:
    ortaga::financeiro::Cobranca& m_cobranca;
    QWidget* m_parent;
};
