/*
 * Keeps the accountants of a company: a record is created in memory, checked and saved, and comes
 * back in the list. The gravado flag chooses between update and insert; it is false on a new
 * record and true on one that was listed or saved. The checks also run inside the save, so a
 * caller that skips them cannot store a refused record. The other queries supply the accountant's
 * document, the e-mails and the cities.
 */
#include "Contadores.h"

#include "Numerador.h"
#include "OrtaValidador.h"

#include <QRegularExpression>

namespace ortaga::pessoas {

namespace {

// Turns "12.345.678/0001-95" into "12345678000195", so that the length can tell a CPF from a CNPJ.
QString semPontos(const QString& s) {
    QString r = s.trimmed();
    r.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
    return r;
}

QString validarEmail(const QString& email) {
    static const QRegularExpression forma(QStringLiteral(R"(^[^@\s]+@[^@\s.]+(\.[^@\s.]+)+$)"));
    return forma.match(email).hasMatch() ? QString() : QStringLiteral("E-mail inválido: %1").arg(email);
}

// An unset city or user is 0 in memory and goes to the database as NULL, not as code 0.
QVariant nuloSeZero(int v) {
    return v > 0 ? QVariant(v) : QVariant();
}

} // namespace

std::optional<RecusaContador> checarContador(const Contador& c) {
    using C = RecusaContador::Campo;
    if (c.NOME.trimmed().isEmpty())
        return RecusaContador{C::Nome, QStringLiteral("Digite o nome!")};
    const QString doc = semPontos(c.CNPJ);
    if (doc.isEmpty())
        return RecusaContador{C::Documento, QStringLiteral("Digite o CPF/CNPJ!")};
    // The CNPJ field may hold either document, so its length picks the check: 11 characters go to
    // the CPF one, 14 to the CNPJ one, and a length such as 12 is refused without calling either.
    if (doc.size() == 11) {
        if (const QString e = validador::ValidarCPF(doc); !e.isEmpty())
            return RecusaContador{C::Documento, e, true};
    } else if (doc.size() == 14) {
        if (const QString e = validador::ValidarCNPJ(doc); !e.isEmpty())
            return RecusaContador{C::Documento, e, true};
    } else {
        return RecusaContador{C::Documento, QStringLiteral("CPF/CNPJ inválido!")};
    }
    if (!c.EMAIL.trimmed().isEmpty())
        if (const QString e = validarEmail(c.EMAIL.trimmed()); !e.isEmpty())
            return RecusaContador{C::Email, e, true};
    return std::nullopt;
}

QList<Contador> Contadores::listar(int empresa, int coluna, const QString& texto, bool decrescente,
                                   bool porParte) {
    QString sql = QStringLiteral("SELECT * FROM CONTADOR WHERE FK_EMPRESA = :E");
    Parametros p{{QStringLiteral(":E"), empresa}};
    const QString busca = texto.trimmed();
    // Blank search text adds no condition, so the company's whole list comes back.
    if (!busca.isEmpty()) {
        // "12" finds only code 12, while "12a" returns an empty list without running a query.
        if (coluna == 0) {
            bool ok = false;
            const int codigo = busca.toInt(&ok);
            if (!ok)
                return {};
            sql += QStringLiteral(" AND CODIGO = :C");
            p.emplace_back(QStringLiteral(":C"), codigo);
        } else {
            // For "SILVA" the pattern is "SILVA%", or "%SILVA%" when porParte is set.
            sql += QStringLiteral(" AND NOME LIKE :N");
            p.emplace_back(QStringLiteral(":N"),
                           (porParte ? QStringLiteral("%") : QString()) + busca + QLatin1Char('%'));
        }
    }
    // A column name or direction cannot be bound as a value, so the order is chosen among fixed
    // texts.
    sql += coluna == 0 ? QStringLiteral(" ORDER BY CODIGO") : QStringLiteral(" ORDER BY NOME");
    if (decrescente)
        sql += QStringLiteral(" DESC");
    Consulta q(m_conexao, sql);
    q.bind(p).executar();
    QList<Contador> r;
    while (q.proximo()) {
        Contador c;
        const auto campo = [&q](const char* col) { return q.texto(QLatin1String(col)); };
        c.CODIGO = static_cast<int>(q.inteiro(QStringLiteral("CODIGO")));
        c.NOME = campo("NOME");
        c.CNPJ = campo("CNPJ");
        c.CPF = campo("CPF");
        c.CRC = campo("CRC");
        c.ENDERECO = campo("ENDERECO");
        c.NUMERO = campo("NUMERO");
        c.COMPLEMENTO = campo("COMPLEMENTO");
        c.CEP = campo("CEP");
        c.BAIRRO = campo("BAIRRO");
        c.COD_MUN = static_cast<int>(q.inteiro(QStringLiteral("COD_MUN")));
        c.UF = campo("UF").trimmed();
        c.FONE = campo("FONE");
        c.FAX = campo("FAX");
        c.EMAIL = campo("EMAIL");
        c.FK_USUARIO = static_cast<int>(q.inteiro(QStringLiteral("FK_USUARIO")));
        c.FK_EMPRESA = static_cast<int>(q.inteiro(QStringLiteral("FK_EMPRESA")));
        // The row exists already, so a later gravar must update it and not insert it again.
        c.gravado = true;
        r << c;
    }
    return r;
}

Contador Contadores::novo(int empresa, int usuario) {
    Contador c;
    // This code is provisional: gravar compares it with the next one again and may raise it when
    // inserting.
    c.CODIGO =
        static_cast<int>(proximaChave(m_conexao, QStringLiteral("CONTADOR"), QStringLiteral("CODIGO")));
    c.FK_EMPRESA = empresa;
    c.FK_USUARIO = usuario;
    return c;
}

void Contadores::gravar(Contador& c, int usuario) {
    if (const std::optional<RecusaContador> r = checarContador(c))
        throw Erro(r->mensagem);
    c.FK_USUARIO = usuario;
    // The values are trimmed, put in one letter case where it matters and cut to a fixed length
    // here, while c keeps what was typed. :CODIGO has to stay the last entry, because the insert
    // below changes it through p.back().
    Parametros p{
        {QStringLiteral(":NOME"), c.NOME.trimmed().toUpper().left(50)},
        {QStringLiteral(":CNPJ"), semPontos(c.CNPJ).left(15)},
        {QStringLiteral(":CRC"), c.CRC.trimmed().toUpper().left(15)},
        {QStringLiteral(":ENDERECO"), c.ENDERECO.trimmed().toUpper().left(50)},
        {QStringLiteral(":NUMERO"), c.NUMERO.trimmed().toUpper().left(10)},
        {QStringLiteral(":CEP"), QString(c.CEP).remove(QRegularExpression(QStringLiteral("\\D"))).left(8)},
        {QStringLiteral(":BAIRRO"), c.BAIRRO.trimmed().toUpper().left(40)},
        {QStringLiteral(":COD_MUN"), nuloSeZero(c.COD_MUN)},
        {QStringLiteral(":UF"), c.UF.trimmed().toUpper().left(2)},
        {QStringLiteral(":FONE"), c.FONE.trimmed().left(12)},
        {QStringLiteral(":EMAIL"), c.EMAIL.trimmed().toLower().left(70)},
        {QStringLiteral(":FK_USUARIO"), nuloSeZero(usuario)},
        {QStringLiteral(":FK_EMPRESA"), c.FK_EMPRESA},
        {QStringLiteral(":CODIGO"), c.CODIGO}};
    // The update matches on both code and company, so it cannot change a record of another
    // company, and the code stays as it was.
    if (c.gravado) {
        m_conexao.executar(
            QStringLiteral("UPDATE CONTADOR SET NOME = :NOME, CNPJ = :CNPJ, CRC = :CRC, ENDERECO = "
                           ":ENDERECO, NUMERO = :NUMERO, CEP = :CEP, BAIRRO = :BAIRRO, COD_MUN = "
                           ":COD_MUN, UF = :UF, FONE = :FONE, EMAIL = :EMAIL, FK_USUARIO = "
                           ":FK_USUARIO WHERE CODIGO = :CODIGO AND FK_EMPRESA = :FK_EMPRESA"),
            p);
        return;
    }
    // A code another terminal took meanwhile is taken again.
    emTransacao(m_conexao, [&] {
        // With code 7 in hand and 9 as the next one, the record is saved as 9; if the next is
        // still 7, it keeps 7. The caller sees the final code in c.
        const int proximo =
            static_cast<int>(proximaChave(m_conexao, QStringLiteral("CONTADOR"), QStringLiteral("CODIGO")));
        if (c.CODIGO < proximo)
            c.CODIGO = proximo;
        // The list was filled before the code was settled, so its last value is replaced before
        // the insert runs.
        p.back().second = c.CODIGO;
        m_conexao.executar(
            QStringLiteral("INSERT INTO CONTADOR (NOME, CNPJ, CRC, ENDERECO, NUMERO, CEP, BAIRRO, "
                           "COD_MUN, UF, FONE, EMAIL, FK_USUARIO, FK_EMPRESA, CODIGO) VALUES (:NOME, "
                           ":CNPJ, :CRC, :ENDERECO, :NUMERO, :CEP, :BAIRRO, :COD_MUN, :UF, :FONE, "
                           ":EMAIL, :FK_USUARIO, :FK_EMPRESA, :CODIGO)"),
            p);
    });
    // Reached only when the insert raised nothing, so after a failure the record still counts as
    // new and can be saved again.
    c.gravado = true;
}

QString Contadores::documento(int empresa) {
    // NULLS LAST puts an accountant of this company ahead of one registered with no company;
    // e-mail and then code settle which row comes first among several.
    Consulta q(m_conexao,
               QStringLiteral("SELECT FIRST 1 CNPJ, CPF FROM CONTADOR WHERE FK_EMPRESA = :E OR FK_EMPRESA IS "
                              "NULL ORDER BY FK_EMPRESA NULLS LAST, EMAIL, CODIGO"));
    q.bind(QStringLiteral(":E"), empresa).executar();
    if (!q.proximo())
        return {};
    const QString cnpj = q.texto(QStringLiteral("CNPJ")).trimmed();
    return cnpj.isEmpty() ? q.texto(QStringLiteral("CPF")).trimmed() : cnpj;
}

QStringList Contadores::emails(int empresa) {
    Consulta q(m_conexao, QStringLiteral("SELECT EMAIL FROM CONTADOR WHERE (FK_EMPRESA = :E OR FK_EMPRESA IS "
                                         "NULL) AND EMAIL IS NOT NULL ORDER BY EMAIL"));
    q.bind(QStringLiteral(":E"), empresa).executar();
    QStringList r;
    while (q.proximo()) {
        const QString e = q.texto(QStringLiteral("EMAIL")).trimmed();
        // Addresses that differ only in capitals count as one, and the first in the query's order
        // is kept. Rows with nothing but spaces are dropped here, since the SQL excludes only
        // NULL.
        if (!e.isEmpty() && !r.contains(e, Qt::CaseInsensitive))
            r << e;
    }
    return r;
}

Lista Contadores::cidades() {
    Consulta q(m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO, UF FROM CIDADE ORDER BY DESCRICAO, UF"));
    q.executar();
    Lista r;
    while (q.proximo())
        r << ItemLista{q.valor(QStringLiteral("CODIGO")), q.texto(QStringLiteral("DESCRICAO")) +
                                                              QStringLiteral(" - ") +
                                                              q.texto(QStringLiteral("UF"))};
    return r;
}

} // namespace ortaga::pessoas
