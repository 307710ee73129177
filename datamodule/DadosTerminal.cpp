/*
 * Keeps this computer's row in VENDAS_TERMINAIS, found by m_terminal, and a copy of it in
 * CdsTerminal. CriaTerminal inserts or refreshes the row, commits and has AbreTerminal reload the
 * copy; ChecaPDV also reloads before it decides the mode. AtualizaTerminal writes without
 * reloading, so the copy shows the new EMPRESA_ATIVA only after the next AbreTerminal.
 */
#include "Dados.h"

#include "ConfigPadrao.h"
#include "GravaLog.h"
#include "Programa.h"
#include "Rede.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlRecord>

using ortaga::Consulta;
using ortaga::Parametros;

QString TDados::Getcomputer() {
    return ortaga::nomeComputador();
}

void TDados::CriaTerminal(int Response_IP) {
    try {
        // Set before any database work, so the date is in place even when a later step fails.
        FDataSistema = QDate::currentDate();
        if (idEmpresa > 0)
            ortaga::admin::criarParametrosEmpresa(Conexao, idEmpresa, ortaga::pastaPrograma());

        Consulta ultima(Conexao,
                        QStringLiteral("SELECT FIRST 1 SERIE FROM VENDAS_TERMINAIS ORDER BY NOME DESC"));
        ultima.executar();
        // toInt() yields 0 for an empty or non-numeric series, the same as for an empty table.
        const int ultimaSerie =
            ultima.proximo() ? ultima.texto(QStringLiteral("SERIE")).trimmed().toInt() : 0;

        // Any non-zero Response_IP stores the placeholder address and skips the lookup of the
        // local one.
        const QString ip = Response_IP != 0 ? QStringLiteral("0.0.0.0") : ortaga::enderecoLocal();
        Consulta linha(Conexao, QStringLiteral("SELECT * FROM VENDAS_TERMINAIS WHERE NOME = :NOME"));
        linha.bind(QStringLiteral(":NOME"), m_terminal).executar();
        if (linha.proximo()) {
            auto sim = [&](const char* c) {
                return linha.texto(QString::fromLatin1(c)) == QLatin1String("S");
            };
            // A flag is unset only when null or "N": an empty text is a value someone stored.
            auto desligado = [&](const char* c) {
                const QString n = QString::fromLatin1(c);
                return linha.nulo(n) || linha.valor(n).toString() == QLatin1String("N");
            };
            // Only a cash register's row is refreshed; any other computer keeps what its settings hold.
            if (sim("EH_CAIXA")) {
                // The clauses in `sets` and the values in `p` grow together: a clause with a new
                // placeholder needs its value added in the same branch.
                Parametros p{{QStringLiteral(":NOME"), m_terminal}, {QStringLiteral(":IP"), ip}};
                QStringList sets{
                    QStringLiteral("IP = :IP"),
                    QStringLiteral("EXIBE_F3 = 'S', EXIBE_F4 = 'S', EXIBE_F5 = 'S', EXIBE_F6 = 'S'")};
                // PDV is switched on only when all three modes are off, so a mode already chosen
                // stays. An empty text in one of them counts as chosen.
                if (desligado("PDV") && desligado("RESTAURANTE") && desligado("DELIVERY"))
                    sets << QStringLiteral("PDV = 'S'");
                // Only a null is filled, so a name already stored is kept. completeBaseName()
                // drops just the last suffix: "caixa.v2.exe" gives "caixa.v2".
                if (linha.nulo(QStringLiteral("RETAGUARDA"))) {
                    sets << QStringLiteral("RETAGUARDA = :RETAGUARDA");
                    p.emplace_back(
                        QStringLiteral(":RETAGUARDA"),
                        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().left(40));
                }
                const QDate sistema = linha.valor(QStringLiteral("DATA_SISTEMA")).toDate();
                // The stored date only moves forward: one later than today's is kept, while a
                // missing or earlier one becomes today's.
                if (!sistema.isValid() || sistema < FDataSistema) {
                    sets << QStringLiteral("DATA_SISTEMA = :HOJE");
                    p.emplace_back(QStringLiteral(":HOJE"), FDataSistema);
                }
                Conexao.executar(
                    QStringLiteral("UPDATE VENDAS_TERMINAIS SET %1 WHERE NOME = :NOME").arg(sets.join(", ")),
                    p);
            }
        } else {
            // A last series of 4 gives "5"; a result below 1 gives "0".
            const QString serie = ultimaSerie < 1 ? QStringLiteral("0") : QString::number(ultimaSerie + 1);
            // The new row has EH_CAIXA and PDV set to 'S', so the next call takes the refresh
            // branch above. EMPRESA is bound as a typed null while no company is set.
            Conexao.executar(
                QStringLiteral(
                    "INSERT INTO VENDAS_TERMINAIS (NOME, IP, IMPRIME, USAGAVETA, SERIE, NVIAS, VERSAO, "
                    "COLUNAS, L1, "
                    "L2, L3, L4, NUMERACAO_INICIAL, TIPOIMPRESSORA, MODELO, PORTA, EH_CAIXA, PDV, "
                    "RESTAURANTE, "
                    "DELIVERY, EXIBE_F3, EXIBE_F4, EXIBE_F5, EXIBE_F6, DATA_VERSAO, DATA_SISTEMA, "
                    "UTILIZA_BALANCA, "
                    "GAVETA_SINAL_INVERTIDO, CFE_VERSAO, EMPRESA, MARGEM_ESQUERDA, MARGEM_DIREITA, "
                    "MARGEM_INFERIOR, MARGEM_SUPERIOR, LARGURA_BOBINA, TAMANHO_FONTE, LINHAS_ENTRE_CUPOM, "
                    "ESPACO_ENTRE_LINHAS) VALUES (:NOME, :IP, 'N', 'N', :SERIE, 1, 1, 48, 32, 32, 1, 1, 1, "
                    "'2', "
                    "'TEXTO', 'raw:', 'S', 'S', 'N', 'N', 'S', 'S', 'S', 'S', :AGORA, :HOJE, 'N', 'N', "
                    "'0.08', "
                    ":EMPRESA, "
                    "0.7, 0.7, 0.7, 0.7, 302, 8, '5', '0')"),
                {{QStringLiteral(":NOME"), m_terminal},
                 {QStringLiteral(":IP"), ip},
                 {QStringLiteral(":SERIE"), serie},
                 {QStringLiteral(":AGORA"), QDateTime::currentDateTime()},
                 {QStringLiteral(":HOJE"), FDataSistema},
                 {QStringLiteral(":EMPRESA"),
                  idEmpresa > 0 ? QVariant(idEmpresa) : QVariant(QMetaType(QMetaType::Int))}});
        }
        Conexao.commit();
        AbreTerminal();
    } catch (const ortaga::Erro& e) {
        // The error ends in the log and does not reach the caller, so a normal return does not
        // prove that the row exists.
        GravaLog(QStringLiteral("Erro -97: ") + e.mensagem());
    }
}

void TDados::AbreTerminal() {
    // Cleared first, so a missing row leaves an empty map and not old values; ChecaPDV then
    // answers "PDV".
    CdsTerminal.clear();
    Consulta c(Conexao, QStringLiteral("SELECT * FROM VENDAS_TERMINAIS WHERE NOME = :NOME"));
    c.bind(QStringLiteral(":NOME"), m_terminal).executar();
    if (!c.proximo())
        return;
    // The record lists the fields in select order, so index i names the same column that
    // c.valor(i) reads.
    const QSqlRecord r = c.query().record();
    for (int i = 0; i < r.count(); ++i)
        CdsTerminal.insert(r.fieldName(i), c.valor(i));
}

QString TDados::tipoPDV(const QString& delivery, const QString& restaurante) {
    // Delivery is tested first and wins when both flags are "S". Trimming lets a padded "S " count
    // as well.
    if (delivery.trimmed() == QLatin1String("S"))
        return QStringLiteral("DELIVERY");
    if (restaurante.trimmed() == QLatin1String("S"))
        return QStringLiteral("RESTAURANTE");
    return QStringLiteral("PDV");
}

QString TDados::ChecaPDV() {
    AbreTerminal();
    return tipoPDV(CdsTerminal.value(QStringLiteral("DELIVERY")).toString(),
                   CdsTerminal.value(QStringLiteral("RESTAURANTE")).toString());
}

void TDados::AtualizaTerminal() {
    Conexao.executar(
        QStringLiteral("UPDATE VENDAS_TERMINAIS SET EMPRESA_ATIVA = :EMPRESA WHERE NOME = :NOME"),
        {{QStringLiteral(":EMPRESA"), idEmpresa}, {QStringLiteral(":NOME"), m_terminal}});
    Conexao.commit();
}

void TDados::definirSerieNFCe(const QString& serie) {
    // Makes sure the row exists, since the UPDATE below would change nothing without it.
    CriaTerminal(0);
    Conexao.executar(QStringLiteral("UPDATE VENDAS_TERMINAIS SET SERIE = :S WHERE NOME = :NOME"),
                     {{QStringLiteral(":S"), serie}, {QStringLiteral(":NOME"), m_terminal}});
    Conexao.commit();
    // The copy loaded by CriaTerminal still has the earlier series, so it is read again.
    AbreTerminal();
}

void TDados::LimpaTerminais() {
    // Removes the rows of all computers, not just this one, and leaves CdsTerminal as it was.
    Conexao.executar(QStringLiteral("DELETE FROM VENDAS_TERMINAIS"));
}

QString TDados::ServidorBD() const {
    const QString s = Conexao.servidor();
    // A loopback name means this computer only to itself, so a local server is reported by its
    // network address.
    if (s.isEmpty() || s.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
        s == QLatin1String("127.0.0.1"))
        return ortaga::enderecoLocal();
    return s;
}
