#pragma once

#include "Conexao.h"
#include "OrtaPosPrinter.h"
#include "Sessao.h"

#include <QString>
#include <QVariantMap>

// The one place the program prints non-fiscal receipts through: a receipt printer set up, before every job,
// from this computer's row of VENDAS_TERMINAIS. Callers build the whole receipt in the tag language (outside
// values through OrtaEscaparTags) and hand it over in one call.
namespace ortaga::pos {

// The printer settings of a terminal row, each with its default when empty or not a number.
struct ConfiguracaoImpressora {
    bool termica = false; // TIPOIMPRESSORA "2": a receipt printer; anything else leaves the printer alone
    TOrtaPosPrinterModelo modelo = TOrtaPosPrinterModelo::ppTexto;
    QString porta;
    int velocidade = 0;
    int colunas = 48;
    int linhasEntreCupons = 5;
    int espacoEntreLinhas = 0;
    int logoKeyCode1 = 32;
    int logoKeyCode2 = 32;
    int logoFatorX = 1;
    int logoFatorY = 1;
};

// Command set of a MODELO name ("ELGIN" shares Epson's, "QUIBOPDV PRINTER" GPrinter's); plain text for any
// other name.
TOrtaPosPrinterModelo modeloImpressora(const QString& modelo);
// The terminal's PORTA as the device takes it: Windows port and host names in lower case; a path keeps its
// case (file names are case-sensitive here).
QString portaImpressora(const QString& porta);
ConfiguracaoImpressora configuracaoImpressora(const QVariantMap& terminal);

class TDMImpressao {
public:
    // `sessao` gives the company whose logo is printed; `terminal` is this computer's VENDAS_TERMINAIS.NOME.
    TDMImpressao(Conexao& conexao, const Sessao& sessao, const QString& terminal);
    ~TDMImpressao();
    TDMImpressao(const TDMImpressao&) = delete;
    TDMImpressao& operator=(const TDMImpressao&) = delete;

    TOrtaPosPrinter OrtaPosPrinter1;

    // Makes the printer ready for one job from the terminal row read again now; a non-empty `porta` (a
    // kitchen or bar printer, the port being edited) replaces the terminal's. Does nothing on a terminal
    // without a receipt printer. Callers then test OrtaPosPrinter1.Ativo(). Printer failures are raised.
    void ConfiguraImpressora(const QString& porta = QString());
    // Prints one whole receipt in the tag language; nothing is sent for an empty text.
    void ImprimeTexto(const QString& texto);
    // Prints the company's logo file (VENDAS_PARAMETROS.LOGOMARCA) centred, when the terminal has a receipt
    // printer and the file exists.
    void ImprimeLogo();

    // The printer settings of the terminal row as they stand now.
    ConfiguracaoImpressora configuracaoTerminal();
    // This computer's VENDAS_TERMINAIS.NOME.
    const QString& terminal() const { return m_terminal; }

private:
    QString arquivoLogo();

    Conexao& m_conexao;
    const Sessao& m_sessao;
    QString m_terminal;
};

} // namespace ortaga::pos
