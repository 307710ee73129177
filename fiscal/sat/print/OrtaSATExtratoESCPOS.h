#pragma once

// The CF-e receipt on a receipt printer, written in the printer's tag language into the printer's buffer.
// Document texts never act as tags or column separators.

#include "OrtaPosPrinter.h"
#include "OrtaSATExtratoClass.h"

#include <QStringList>

namespace ortaga::fiscal::sat {

enum class TAutoSimNao { rAuto, rSim, rNao };

class TOrtaSATExtratoESCPOS : public TOrtaSATExtratoClass {
public:
    TOrtaSATExtratoESCPOS() = default;

    pos::TOrtaPosPrinter* PosPrinter = nullptr; // not owned
    TAutoSimNao ImprimeChaveEmUmaLinha = TAutoSimNao::rAuto;
    bool AjusteDeAlturaLogoLateral = false;

    using TOrtaSATExtratoClass::ImprimirExtrato;
    using TOrtaSATExtratoClass::ImprimirExtratoCancelamento;
    using TOrtaSATExtratoClass::ImprimirExtratoResumido;
    void ImprimirExtrato(TCFe* ACFe) override;
    void ImprimirExtratoResumido(TCFe* ACFe) override;
    void ImprimirExtratoCancelamento(TCFe* ACFe, TCFeCanc* ACFeCanc) override;
    // Receipt printers take no stream: these raise.
    void ImprimirExtrato(QIODevice* AStream, TCFe* ACFe) override;
    void ImprimirExtratoResumido(QIODevice* AStream, TCFe* ACFe) override;
    void ImprimirExtratoCancelamento(QIODevice* AStream, TCFe* ACFe, TCFeCanc* ACFeCanc) override;

    // The complete sale receipt as plain text, without tags or QR code (MF-e).
    QString GerarImpressaoFiscalMFe(TCFe* ACFe);

    // The lines the receipt hands to the printer's buffer for the documents and layout of the last call
    // (a line may hold several lines joined by CR LF). Prints nothing.
    QStringList Montar() const;

private:
    pos::TOrtaPosPrinter& impressora() const;
    void imprimir();

    void cabecalho(QStringList& p, bool cancelamento) const;
    void itens(QStringList& p) const;
    void totais(QStringList& p, bool cancelamento) const;
    void pagamentos(QStringList& p) const;
    void observacoesFisco(QStringList& p) const;
    void entrega(QStringList& p) const;
    void observacoesContribuinte(QStringList& p, bool resumido) const;
    void rodape(QStringList& p, bool cancelamento) const;
    void dadosCancelamento(QStringList& p) const;
    void fechamento(QStringList& p) const;

    void codigoBarras(QStringList& p, const QString& chave, bool sempreUmaLinhaAuto) const;
    QString comandosQR(const QString& conteudo) const;
    void qrLateral(QStringList& p, const QString& conteudo, const QString& texto) const;

    bool qrLateralPossivel() const;
    bool logoLateralPossivel() const;
    bool suporta(const char* tag) const;
    int N() const;
    int C() const;
    int X() const;
    int H() const;
    bool m_mfe = false;
};

} // namespace ortaga::fiscal::sat
