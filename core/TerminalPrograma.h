#pragma once

#include <QString>

class TDados;

namespace ortaga {

class Conexao;
class Contexto;

// What the start-up and administration windows do with this computer's terminal row and the settings rows
// the program keeps open: made from the context (`servico<TerminalPrograma>()`), it works on the context's
// data module.
class TerminalPrograma {
public:
    explicit TerminalPrograma(Contexto& contexto);

    // Creates this computer's row with its defaults or refreshes it at the login; failures are logged only.
    void criarTerminal(int respostaPing);
    // Writes what the program keeps of this computer's row (start-up, user changes, leaving).
    void atualizarTerminal();
    // Reads this computer's row again (after its settings were saved).
    void lerTerminal();
    // Drops the terminal rows before the first company is made.
    void limparTerminais();
    // The NFC-e series of this computer's row (created when missing), as the first run asks it.
    void definirSerieNFCe(const QString& serie);
    // After a login: the company list and its fiscal settings row, on the session's company.
    void abrirConjuntosEmpresa();
    // The CONFIG row: whether it could be read at start, and reading it again.
    bool parametrosAbertos() const;
    void lerParametros();
    // Reads the company rows again (after a company was saved).
    void lerEmpresas();
    // Opens the database settings window the program set; false when it set none.
    bool abrirConfiguracaoBanco();
    // After the first run's network choice: the empty local database this start made is removed once the
    // settings name a server (the connection to it closed). True when it was removed: nothing more may be
    // written to it.
    bool descartarBancoDaPrimeiraExecucao();

private:
    TDados& m_dados;
    Conexao& m_conexao;
};

} // namespace ortaga
