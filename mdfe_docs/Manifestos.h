#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Lista.h"
#include "Sessao.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The manifest tables (MDFE_MASTER and its documents, route, insurers and endorsements, and the list of
// manifests not closed) and what the screens do with them: new rows and their numbers, the save and its
// checks, the list with its filter, and the state changes.
namespace ortaga::mdfe {

// State letters of MDFE_MASTER.SITUACAO.
namespace situacao {
inline const QString Aberto = QStringLiteral("A");
inline const QString Transmitido = QStringLiteral("T");
inline const QString Encerrado = QStringLiteral("E");
inline const QString Cancelado = QStringLiteral("C");
inline const QString Duplicidade = QStringLiteral("D");
// "ABERTO", "TRANSMITIDO" ... for a letter; empty for any other text.
QString descricao(const QString& letra);
} // namespace situacao

struct Manifesto {
    int codigo = 0;
    bool gravado = false; // the row exists in the table
    int empresa = 0;
    int numero = 0;
    int serie = 0;
    QDate data, dataEmissao;
    QString situacao = situacao::Aberto;
    QString tipoMdfe = QStringLiteral("NFE"); // "NFE" own goods, "CTE" transport service
    QString tipo = QStringLiteral("NENHUM");  // transporter type
    int transportador = 0;
    int motorista = 0;
    QString placa;
    QString cargaPropria = QStringLiteral("N");
    int origem = 0, destino = 0; // IBGE codes
    QString ufInicio, ufFim;
    QString unidadeCarga = QStringLiteral("1"); // TUnidMed ordinal as text
    int qtdDocumentos = 1;
    Currency valorCarga, qtdCarga;
    int tipoCarga = 4; // TCarga ordinal
    QString produto, codBarra, ncm, infAdFisco, infCpl, cnpjResponsavel;
    int respSeguro = 1;
    QString chave, protocolo, xml;
    QString xmlCancelamento, xmlEncerramento; // the processed events, as the authority registered them
};

struct DocumentoManifesto {
    int codigo = 0;
    int manifesto = 0;
    QString chave;
    int numero = 0;
    int destinatario = 0;
    Currency valor, peso;
    int empresa = 0, usuario = 0;
};

struct PercursoManifesto {
    int codigo = 0;
    QString uf;
};

struct Seguradora {
    int codigo = 0;
    int manifesto = 0;
    QString responsavel = QStringLiteral("Emitente"); // "Emitente" or "Tomador"
    QString nome, cnpj, apolice;
    Currency valorSegurado;
};

struct Averbacao {
    int codigo = 0;
    int seguradora = 0;
    QString numero;
};

// The list screen's filter: the company, the period, the search text on the sort column, the state of the
// tab and the order.
struct FiltroManifestos {
    int empresa = 0;
    QDate inicio, fim;
    int coluna = 0; // 0 number, 1 date, 2 key, 3 protocol, 4 cargo value
    QString texto;
    bool porParte = false; // EMPRESA.PESQUISA_POR_PARTE "S"
    QString situacao = situacao::Transmitido;
    bool descendente = false;
};

struct LinhaManifesto {
    int codigo = 0;
    int numero = 0;
    QDate data;
    QString chave, protocolo, situacao, xml;
    Currency valorCarga;
};

// A carrier and a driver as the manifest names them.
struct Transportadora {
    int codigo = 0;
    QString nome, cnpj, ie, uf;
};
struct Motorista {
    int codigo = 0;
    QString nome, cpf;
};

struct NaoEncerrado {
    QString chave, protocolo;
};

// A number that more than one manifest of a series holds (stored before numbers were unique).
struct NumeroRepetido {
    int serie = 0;
    int numero = 0;
    int quantos = 0;
};

// The save's outcome: stored (and, for the checks, passing) or the message to show; a stored manifest may
// carry a notice (its number changed).
struct Gravacao {
    bool gravado = false;
    QString mensagem;
};

// A manifest of any company carries a document to this recipient (CTE_DESTINATARIO.CODIGO): the recipient's
// city is its unloading municipality, so the register keeps it.
bool destinatarioEmManifesto(Conexao& conexao, int destinatario);

class Manifestos {
public:
    Manifestos(Conexao& conexao, const Sessao& sessao);

    // A new manifest of the session's company with the defaults and its number (not stored yet); the key
    // is reserved.
    Manifesto novo(int serie, const QDate& hoje);
    // The highest number of the series and company plus one; `atual` when there is none (1 when it is 0).
    // The number is reserved for this connection: another terminal asking meanwhile gets the next one.
    int proximoNumero(int serie, int empresa, int atual);
    std::optional<Manifesto> ler(int codigo);

    // Writes the manifest's header. The first write takes the number again (reserved) and inserts the row;
    // a number another manifest of the company and series holds meanwhile gives way to the next free one,
    // and the outcome says so. Later writes update the fields the entry screen edits.
    Gravacao gravar(Manifesto& m);
    // Numbers held by more than one manifest of a series of the company, by series and number.
    QList<NumeroRepetido> numerosRepetidos(int empresa);
    // The save checks, in order; an empty text when they pass.
    QString verificar(int codigo);

    QList<DocumentoManifesto> documentos(int manifesto);
    void excluirDocumento(int codigo);
    bool temDocumento(int manifesto, const QString& chave);
    // Inserts the row with a new key.
    void adicionarDocumento(DocumentoManifesto& d);
    // Count, value and weight of every document row into the master, unit "1" (KG).
    void totalizar(int manifesto);

    QList<PercursoManifesto> percurso(int manifesto);
    // The state in upper case; a blank one is not stored (false).
    bool adicionarPercurso(int manifesto, const QString& uf);
    void excluirPercurso(int codigo);

    QList<Seguradora> seguradoras(int manifesto);
    // A new insurer gets a key and the manifest's cargo value as insured value.
    void gravarSeguradora(Seguradora& s);
    // Removes the insurer with its endorsements.
    void excluirSeguradora(int codigo);
    QList<Averbacao> averbacoes(int seguradora);
    bool adicionarAverbacao(int seguradora, const QString& numero);
    void excluirAverbacao(int codigo);

    QList<LinhaManifesto> lista(const FiltroManifestos& filtro);

    // After the XML was generated (before sending) and after the authorisation.
    void gravarEnvio(int codigo, const QString& chave, const QString& protocolo, const QString& xml);
    void autorizar(int codigo, const QString& chave, const QString& protocolo, const QString& xml,
                   const QDate& hoje);
    void definirSituacao(int codigo, const QString& letra);
    // State "C" with the processed cancellation event (empty for a manifest never authorised).
    void cancelar(int codigo, const QString& xmlEvento);

    // The not-closed list of the company: replaced by the authority's answer (other companies' rows stay).
    void substituirNaoEncerrados(int empresa, const QList<NaoEncerrado>& lista);
    QList<NaoEncerrado> naoEncerrados(int empresa);
    // The manifest closed: its list row and its master row (by key) become "E", together; the master keeps
    // the processed closing event.
    void marcarEncerrado(const QString& chave, const QString& xmlEvento);

    // Look-ups of the entry screen.
    QList<Transportadora> transportadoras();
    std::optional<Transportadora> transportadora(int codigo);
    QList<Motorista> motoristas(int transportadora);
    Lista cidades(); // IBGE code and "name - UF", by name
    QString nomeCidade(int codigo);

private:
    // The first number from `candidato` up that no other terminal holds, now held by this one.
    int reservar(int serie, int empresa, int candidato);
    // Another manifest of the company and series holds `m.numero`.
    bool numeroOcupado(const Manifesto& m);

    Conexao& m_conexao;
    Sessao m_sessao;
};

} // namespace ortaga::mdfe
