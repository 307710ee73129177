#pragma once

// The client of the MF-e Integrador, a fiscal program on the same computer reached only through two folders:
// each request is an XML file written into its input folder, and its answer is the XML file that appears in
// its output folder with the request's session number. The folders must belong to this program's user and
// be closed to everybody else (0700): whoever can write there can answer for the Integrador.

#include "Erro.h"
#include "OrtaDFe.h"
#include "xml/OrtaXmlWriter.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <memory>
#include <random>

namespace ortaga::fiscal::sat {

class TOrtaIntegrador;

class EIntegradorException : public Erro {
public:
    using Erro::Erro;
};

class EComandoIntegradorException : public Erro {
public:
    using Erro::Erro;
};

// The time and the pauses of the exchange. The default one is the system clock; a test hands in a clock
// whose pauses only move its own time on (and let a fake Integrador act).
class TRelogioIntegrador {
public:
    virtual ~TRelogioIntegrador() = default;
    virtual QDateTime Agora() = 0;
    virtual void Esperar(int milissegundos) = 0;
};

// The Integrador's own verdict on a request, read from its answer.
class TIntegradorResposta {
public:
    int Identificador = 0;
    QString Codigo;
    QString Valor;

    void Clear();
    // Reads Identificador/Valor, and Codigo and Valor of IntegradorResposta under the root Integrador
    // (element names in any letter case). A text that is not well-formed XML leaves everything clear.
    void LerResposta(const QString& resposta);
};

// The file exchange: one request written, its answer awaited.
class TComandoIntegrador {
public:
    explicit TComandoIntegrador(TOrtaIntegrador& owner);

    // Folders kept with a trailing "/".
    const QString& PastaInput() const { return m_pastaInput; }
    void SetPastaInput(const QString& pasta);
    const QString& PastaOutput() const { return m_pastaOutput; }
    void SetPastaOutput(const QString& pasta);
    // Empty: no copies of requests and answers.
    QString PastaBackup;
    int Timeout = 30;

    bool ErroTimeout() const { return m_erroTimeout; }
    const QString& Erro() const { return m_erro; }
    const QString& Resposta() const { return m_resposta; }
    TIntegradorResposta& IntegradorResposta() { return m_integradorResposta; }

    void Clear();
    // Writes the request `Comando` as `Nome` for session `numeroSessao` and waits for its answer (at least
    // 25 s; `TimeOutComando` 0 waits `Timeout`). Returns the method's answer text, or the whole answer when
    // the Integrador refused the request ("EE"). Raises EComandoIntegradorException.
    QString EnviaComando(int numeroSessao, const QString& Nome, const QString& Comando,
                         int TimeOutComando = 0);

private:
    void falhar(const QString& mensagem);
    void conferirPasta(const QString& pasta);
    void gravarRequisicao(const QString& base, const QString& comando);
    QString aguardarResposta(int numeroSessao);
    void copiarBackup(const QString& nomeArquivo, const QString& texto);

    TOrtaIntegrador& m_owner;
    QString m_pastaInput;
    QString m_pastaOutput;
    bool m_erroTimeout = false;
    QString m_erro;
    QString m_resposta;
    TIntegradorResposta m_integradorResposta;
};

// The client. It also serves the fiscal document core as the link its web-service calls go through.
class TOrtaIntegrador : public fiscal::TOrtaIntegrador {
public:
    TOrtaIntegrador();
    ~TOrtaIntegrador() override;
    TOrtaIntegrador(const TOrtaIntegrador&) = delete;
    TOrtaIntegrador& operator=(const TOrtaIntegrador&) = delete;

    // Log file; empty writes no log. A new file is made readable by owner and group only.
    QString ArqLOG;
    std::function<void(const QString& linha, bool& tratado)> OnGravarLog;
    // May replace each drawn session number; 0 or less is ignored.
    std::function<void(int& numeroSessao)> OnGetNumeroSessao;

    QString PastaInput() const { return m_comando->PastaInput(); }
    void SetPastaInput(const QString& v) { m_comando->SetPastaInput(v); }
    QString PastaOutput() const { return m_comando->PastaOutput(); }
    void SetPastaOutput(const QString& v) { m_comando->SetPastaOutput(v); }
    QString PastaBackup() const { return m_comando->PastaBackup; }
    void SetPastaBackup(const QString& v) { m_comando->PastaBackup = v; }
    int Timeout() const { return m_comando->Timeout; }
    void SetTimeout(int segundos) { m_comando->Timeout = segundos; }

    bool ErroTimeout() const { return m_comando->ErroTimeout(); }
    QString ErroResposta() const { return m_comando->Erro(); }
    QString UltimaResposta() const { return m_comando->Resposta(); }
    TComandoIntegrador& ComandoIntegrador() { return *m_comando; }

    QString NomeComponente;
    QString NomeMetodo;
    // "name=value" lines in the order they were added.
    QStringList Parametros;
    int NumeroSessao = 0;
    // The last answer split at "|".
    QStringList Respostas;

    // Session 0, no component, method or parameters (Respostas stay until the next request).
    void Clear();
    // "H" + name in the test environment.
    void SetNomeMetodo(const QString& nome, bool homologacao) override;
    void SetNomeComponente(const QString& nome) override { NomeComponente = nome; }
    // Adds the parameter, or replaces the value of the one of that name.
    void SetParametro(const QString& nome, const QString& valor) override;
    // Draws a new session number and sends the request; with `AdicionarNumeroSessao` the number also goes
    // first among the parameters as "numeroSessao". Returns the answer text and fills Respostas.
    QString Enviar(bool AdicionarNumeroSessao);

    // The clock of the exchange (not owned); none is the system clock.
    void SetRelogio(TRelogioIntegrador* relogio) { m_relogio = relogio; }
    TRelogioIntegrador& Relogio();
    // The request XML as it would be written for `numeroSessao` from the current fields.
    QString GerarXML(int numeroSessao) const;
    void GravarLog(const QString& texto);

    // The fiscal core's link.
    void LimparRequisicao() override { Clear(); }
    int GerarNumeroSessao() override;

private:
    // The core's calls come with a session drawn by GerarNumeroSessao and always add it as a parameter.
    QString Enviar(int numeroSessao) override;
    QString enviar(int numeroSessao, bool adicionarNumeroSessao);
    QString gerarXML(int numeroSessao, bool paraLog) const;

    std::unique_ptr<TComandoIntegrador> m_comando;
    std::unique_ptr<TRelogioIntegrador> m_relogioSistema;
    TRelogioIntegrador* m_relogio = nullptr;
    std::mt19937 m_aleatorio;
};

namespace integrador {

// Windows-1252 (the Integrador's 8-bit code page); characters it lacks become "?".
QByteArray paraCp1252(const QString& texto);
// An answer file's bytes: UTF-8 or UTF-16 by the byte-order mark, Windows-1252 without one.
QString decodificarArquivo(const QByteArray& bytes);
// A text for the log: long Base64 runs and CDATA sections shown by their size, CPF-like numbers and names
// masked.
QString mascararParaLog(const QString& texto);

} // namespace integrador

} // namespace ortaga::fiscal::sat
