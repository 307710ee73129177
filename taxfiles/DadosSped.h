#pragma once

#include "Conexao.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

// The EFD staging: a month's purchases, NF-e, NFC-e, their parties, units and items and, on request, the
// opening inventory copied into the SPED_* tables under the key of one generation (`CodSped`). Both EFD
// files are built from these rows only. The caller runs the imports inside one transaction holding the
// company's lock (see GeraSped.h); every row gets a key reserved from GEN_SPED.
namespace ortaga::taxfiles {

class TDadosSped {
public:
    TDadosSped(Conexao& conexao, int usuario);
    ~TDadosSped();
    TDadosSped(const TDadosSped&) = delete;
    TDadosSped& operator=(const TDadosSped&) = delete;

    // Key of the SPED row of the generation in progress; every staged row belongs to it.
    int CodSped = 0;

    // Deletes the staging rows of generation `CodSped` (and only those).
    void ApagaRegistro();

    void ImportaParticipante(int Empresa, const QDate& dtini, const QDate& dtfim);
    void ImportaUNidade(int Empresa, const QDate& dtini, const QDate& dtfim);
    // `Tela` "P": the items of purchases, NF-e and NFC-e (EFD Contribuições); otherwise purchases only.
    void ImportaProduto(int Empresa, const QString& Tela, const QDate& dtini, const QDate& dtfim);
    void ImportaEntradaCompra(int Empresa, const QDate& dtini, const QDate& dtfim);
    void ImportaEntradaNFe(int Empresa, const QDate& dtini, const QDate& dtfim);
    void ImportaSaidaNCFe(int Empresa, const QDate& dtini, const QDate& dtfim);
    void ImportaSaidaNFe(int Empresa, const QDate& dtini, const QDate& dtfim);
    // Analytic totals (C190) of the generation's regular documents of models 55 and 65.
    void REGC190(int Empresa);
    // The company's stock at 31 December of the year before `dtini`, valued at cost.
    void ImportaInventario(int Empresa, const QDate& dtini, const QDate& dtfim);

    // Party codes: "1" + supplier code, "2" + customer code.
    static qint64 codigoParticipante(int prefixo, qint64 pessoa);

private:
    struct Consultas;
    qint64 chave();
    // Stages PESSOA `pessoa` under `codPart` unless the generation already has it.
    void participante(int empresa, qint64 codPart, qint64 pessoa);
    // Stages the product `codigo` (from PRODUTO) unless the generation already has it.
    void produto(int empresa, qint64 codigo);
    void gravaProduto(int empresa, qint64 codigo, const QString& descricao, const QString& codBarra,
                      const QString& unidade, const QString& tipo, const QString& ncm);
    // Products and units the period's purchase items name, staged before their items.
    void produtosDasCompras(int empresa, const QDate& dtini, const QDate& dtfim);
    // The period's purchases and their items copied by the engine, as if none had an ST base.
    void comprasPeloMotor(int empresa, const QDate& dtini, const QDate& dtfim);
    enum class Nota { EntradaNFe, SaidaNFCe, SaidaNFe };
    void notas(int Empresa, const QDate& dtini, const QDate& dtfim, Nota tipo);
    // A new CodSped starts with empty caches.
    void sincroniza();
    // Staged unit of the generation for a unit code; the unit is staged from UNIDADE when missing.
    int unidade(int empresa, const QString& codigo);
    void carregaUnidades(int empresa);
    int cidadeEmpresa(int empresa);

    Conexao& m_conexao;
    int m_usuario;
    std::unique_ptr<Consultas> m_q;
    qint64 m_proxima = 0, m_fimBloco = 0;
    int m_unidadesDe = -1;
    QHash<QString, int> m_unidades; // unit code -> SPED_UNIDADE.CODIGO
    QSet<qint64> m_participantes;   // COD_PART staged
    QHash<qint64, int> m_produtos;  // products staged -> their FK_UNIDADE
    int m_geracao = -1;
    QHash<int, int> m_cidades; // company -> ID_CIDADE
};

// "Digits" of a text as the EFD files take them: blanks and ( ) , - . / removed.
QString digitosSped(const QString& texto);

} // namespace ortaga::taxfiles
