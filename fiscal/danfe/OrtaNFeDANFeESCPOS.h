#pragma once

// The NFC-e DANFE on a receipt printer: the receipt composed in the printer's tag language and handed to
// the receipt-printer component, which turns it into the commands of its dialect. Document texts never act
// as tags: every one goes through the printer's tag escape.

#include "OrtaNFeDANFEClass.h"
#include "OrtaPosPrinter.h"

#include <QStringList>

namespace ortaga::fiscal::danfe {

class TOrtaNFeDANFeESCPOS : public TOrtaNFeDANFCEClass {
public:
    TOrtaNFeDANFeESCPOS() = default;

    pos::TOrtaPosPrinter* PosPrinter = nullptr; // not owned
    bool SuportaCondensado = true;

    QString NomeClasse() const override { return QStringLiteral("TOrtaNFeDANFeESCPOS"); }

    // Prints the receipt of the document (none: the first of the linked component); with NFeCancelada set,
    // the cancellation receipt instead.
    void ImprimirDANFE(const TNFe* nfe) override;
    // The cancellation or event receipt, from the linked component's events.
    void ImprimirDANFECancelado(const TNFe* nfe) override;
    void ImprimirEVENTO(const TNFe* nfe) override { ImprimirDANFECancelado(nfe); }

    // The pieces the receipt hands to the printer's buffer, in order (tag text; a piece may hold several
    // lines joined by CR LF). Needs PosPrinter for its columns; prints nothing.
    QStringList MontarDANFE(const TNFe* nfe);
    QStringList MontarDANFECancelado(const TNFe* nfe);
    // The QR code content of the document.
    QString DadosQRCode(const TNFe& nfe);

private:
    pos::TOrtaPosPrinter& impressora() const;
    void ativar();
    const TNFe& documento(const TNFe* nfe, bool exigirColecao) const;
    void imprimir(const QStringList& pecas);

    void cabecalho(const TNFe& n, QStringList& p) const;
    void titulo(const TNFe& n, QStringList& p) const;
    void itens(const TNFe& n, QStringList& p) const;
    void totais(const TNFe& n, QStringList& p) const;
    void pagamentos(const TNFe& n, QStringList& p) const;
    void consultaChave(const TNFe& n, QStringList& p) const;
    void mensagensContribuinte(const TNFe& n, QStringList& p) const;
    void tributos(const TNFe& n, QStringList& p) const;
    void rodape(QStringList& p) const;
    QString blocoContingencia(const TNFe& n, QChar preenchimento, bool lateral) const;
    QString blocoConsumidor(const TNFe& n, bool lateral) const;
    QString blocoIdentificacao(const TNFe& n, bool lateral) const;
    QString mensagemFiscal(const TNFe& n) const;
    QString blocoQRCode(const TNFe& n, const QString& dados, bool comProtocolo) const;
    QString dadosEvento(const TNFe& n) const;
    QString observacoesEvento() const;
    QString numeroDocumento(const TNFe& n) const;

    bool lateral() const;
    int C() const;
    int N() const;
    QString T() const { return SuportaCondensado ? QStringLiteral("<c>") : QString(); }
    nfe::TEventoNFe* m_evento = nullptr;
};

// Outside text marked for the receipt: its "<", ">" and "|" cannot act as tags or column separators.
// FinalizarPeca turns the marked text back, through the printer's tag escape.
QString DadoRecibo(const QString& texto);
QString FinalizarPeca(const QString& peca);

} // namespace ortaga::fiscal::danfe
