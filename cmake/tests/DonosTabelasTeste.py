#!/usr/bin/env python3
"""Test of the table owners' check on a small tree: python3 cmake/tests/DonosTabelasTeste.py (run by ctest)."""
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
import donos_tabelas  # noqa: E402

ARVORE = {
    "db/CMakeLists.txt": "",
    "db/schema/005-db.sql": "CREATE TABLE CONFIG (CODIGO INTEGER);\n",
    "db/Leitura.cpp": 'auto sql = "select * from ta";\n',
    "a/CMakeLists.txt": "",
    "a/schema/010-a.sql": "-- create table TB (velha)\nCREATE TABLE TA (X INTEGER);\ncreate table \"TA2\" (Y INTEGER);\n",
    "a/Config.cpp": 'auto sql = QStringLiteral("SELECT VALOR FROM CONFIG"); // a base table\n',
    "a/Apaga.cpp": 'conexao.executar(QStringLiteral("DELETE FROM "\n                                  "tb WHERE X = 1"));\n',
    "a/Comentario.cpp": '// select * from tb\nauto texto = "Não foi possível ler de TB";\n',
    "a/sub/CMakeLists.txt": "",
    "a/sub/Outro.cpp": 'auto sql = "update ta set x = 1";\n',
    "b/CMakeLists.txt": "",
    "b/schema/020-b.sql": "create table tb (Z INTEGER);\n",
    "b/Servico.cpp": 'Consulta c(conexao, QStringLiteral("select b.z from tb b "\n    "left join TA2 a on a.y = b.z"));\n',
    "b/Escreve.cpp": 'auto sql = R"(insert into ta (x) values (:x))";\n',
    "b/tests/ServicoTest.cpp": 'exec("INSERT INTO TA VALUES (1)");\n',
    "b/bench/Bench.cpp": 'exec("INSERT INTO TA VALUES (1)");\n',
}

FALTAS = [
    "a/Apaga.cpp: a usa a tabela TB, de b",
    "a/sub/Outro.cpp: a/sub usa a tabela TA, de a",
    "b/Escreve.cpp: b usa a tabela TA, de a",
    "b/Servico.cpp: b usa a tabela TA2, de a",
    "db/Leitura.cpp: db usa a tabela TA, de a",
]

falhas = []


def escrever(raiz, arvore):
    for nome, texto in arvore.items():
        (raiz / nome).parent.mkdir(parents=True, exist_ok=True)
        (raiz / nome).write_text(texto, encoding="utf-8")


def esperar(descricao, obtido, esperado):
    if obtido != esperado:
        falhas.append(f"{descricao}\n  obtido:   {obtido}\n  esperado: {esperado}")


with tempfile.TemporaryDirectory() as pasta:
    raiz = pathlib.Path(pasta)
    escrever(raiz, ARVORE)

    esperar("donos", donos_tabelas.tabelas(raiz), {"CONFIG": "db", "TA": "a", "TA2": "a", "TB": "b"})
    # Every folder naming another's table, a split literal and a raw one included; tests, benchmarks,
    # comments, plain texts and the base tables read from above are not offences.
    esperar("sem exceções", donos_tabelas.verificar(raiz, {}, {}), (FALTAS, 1))
    # Allowed reads and reads still to move pass; the rest still fails.
    excecoes = {("b/Servico.cpp", "TA2"): "relatório"}
    pendentes = {("a/Apaga.cpp", "TB"), ("a/sub/Outro.cpp", "TA"), ("db/Leitura.cpp", "TA")}
    linhas, codigo = donos_tabelas.verificar(raiz, excecoes, pendentes)
    esperar("exceções e pendentes", (linhas, codigo), ([
        "a/Apaga.cpp: a usa a tabela TB, de b (a mover)",
        "a/sub/Outro.cpp: a/sub usa a tabela TA, de a (a mover)",
        "b/Escreve.cpp: b usa a tabela TA, de a",
        "db/Leitura.cpp: db usa a tabela TA, de a (a mover)",
    ], 1))
    pendentes.add(("b/Escreve.cpp", "TA"))
    esperar("tudo permitido", donos_tabelas.verificar(raiz, excecoes, pendentes)[1], 0)
    # A read moved away must leave the pending list, so that it cannot come back unnoticed.
    pendentes.add(("a/Config.cpp", "TB"))
    linhas, codigo = donos_tabelas.verificar(raiz, excecoes, pendentes)
    esperar("pendente que sumiu", (linhas[-1], codigo), ("a/Config.cpp: já não usa TB: tire-a de PENDENTES", 1))

# A tree with floors: a table named through "%n" is read like any other, and a read from a lower floor of a
# table owned higher up fails unless SUBIDAS lists it.
ANDARES = {
    "cmake/OrtagaLayers.cmake": 'set(ORTAGA_LAYERS\n  "base=db,db/*"\n  # the lower domain\n  "baixo=a,a/*"\n'
    '  "alto=c")\nset(ORTAGA_LAYERS_WINDOWS "ui")\n',
    "db/CMakeLists.txt": "",
    "db/schema/005-db.sql": "CREATE TABLE CONFIG (CODIGO INTEGER);\n",
    "a/CMakeLists.txt": "",
    "a/schema/010-a.sql": "CREATE TABLE TA (X INTEGER);\n",
    "c/CMakeLists.txt": "",
    "c/schema/020-c.sql": "CREATE TABLE TC (Y INTEGER);\nCREATE TABLE TD (Z INTEGER);\n",
    # The table comes from a constant list the code walks (its second column names no table).
    "a/Exclui.cpp": "struct Ref { const char* tabela; const char* coluna; };\n"
    'constexpr Ref Refs[] = {{"TA", "TD"}, {"TC", "Y"}};\n'
    "for (const Ref& r : Refs) {\n"
    '    Consulta uso(conexao, QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE %2 = :C")\n'
    "                              .arg(nome(r.tabela), nome(r.coluna)));\n}\n",
    # A literal passed to arg, the second placeholder the table's; a number filled in names nothing.
    "a/Literal.cpp": 'q.preparar(QStringLiteral("SELECT %1 FROM "\n    "%2 T")\n'
    '    .arg(QStringLiteral("Y"), QLatin1String("TC")));\n'
    'q.preparar(QStringLiteral("SELECT FIRST %1 X FROM TA").arg(10));\n',
    "a/sub/CMakeLists.txt": "",
    "a/sub/Cadeia.cpp": 'exec(QStringLiteral("UPDATE %1 SET %2 = 0").arg(QStringLiteral("TD")).arg(coluna));\n',
    # From above, a lower domain's table through "%1" is an ordinary cross-domain read.
    "c/Le.cpp": 'exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String("TA")));\n',
}

with tempfile.TemporaryDirectory() as pasta:
    raiz = pathlib.Path(pasta)
    escrever(raiz, ANDARES)

    andares = donos_tabelas.camadas(raiz)
    esperar("camadas", [n for n, _ in andares], ["base", "baixo", "alto"])
    esperar("camada de uma subpasta", donos_tabelas.camada_de(andares, "a/sub"), (1, "baixo"))
    acima = [
        "a/Exclui.cpp: a (camada baixo) usa a tabela TC, de c (camada alto, acima)",
        "a/Literal.cpp: a (camada baixo) usa a tabela TC, de c (camada alto, acima)",
        "a/sub/Cadeia.cpp: a/sub (camada baixo) usa a tabela TD, de c (camada alto, acima)",
    ]
    esperar("%n sem listas", donos_tabelas.verificar(raiz, {}, {}), (["c/Le.cpp: c usa a tabela TA, de a"] + acima, 1))
    # Neither an exception nor a pending entry lets an upward read pass.
    linhas, codigo = donos_tabelas.verificar(
        raiz, {("a/Exclui.cpp", "TC"): "relatório"}, {("a/Literal.cpp", "TC"), ("c/Le.cpp", "TA")})
    esperar("acima com exceção ou pendente", (codigo, all(a in linhas for a in acima)), (1, True))
    subidas = {("a/Exclui.cpp", "TC"), ("a/Literal.cpp", "TC"), ("a/sub/Cadeia.cpp", "TD")}
    linhas, codigo = donos_tabelas.verificar(raiz, {}, {("c/Le.cpp", "TA")}, subidas)
    esperar("subidas conhecidas", (linhas, codigo),
            (["c/Le.cpp: c usa a tabela TA, de a (a mover)"] + [a + " (a mover)" for a in acima], 0))
    # A known upward read that is gone must leave the list.
    linhas, codigo = donos_tabelas.verificar(raiz, {}, {("c/Le.cpp", "TA")}, subidas | {("a/Literal.cpp", "TD")})
    esperar("subida que sumiu", (linhas[-1], codigo),
            ("a/Literal.cpp: já não lê TD de uma camada acima: tire-a de SUBIDAS", 1))

# The money tables: only their owner writes them. A pending read still passes; a write fails even when
# pending, also through a helper's "%1"; an exception (the whole database's maintenance) lets it pass.
DINHEIRO = {
    "finance/CMakeLists.txt": "",
    "finance/schema/130-f.sql": "CREATE TABLE CAIXA (CODIGO INTEGER);\n",
    "finance/Lanca.cpp": 'auto sql = "INSERT INTO CAIXA (CODIGO) VALUES (1)";\n',
    "pos/CMakeLists.txt": "",
    "pos/Le.cpp": 'auto sql = "SELECT SUM(ENTRADA) FROM CAIXA";\n',
    "pos/Grava.cpp": 'auto sql = "INSERT INTO CAIXA (CODIGO) VALUES (2)";\n',
    "pos/Ajudante.cpp": 'void g(const QString& t) {\n    exec(QStringLiteral("DELETE FROM %1 WHERE CODIGO = 3").arg(t));\n}\n'
                        'void f() { g(QStringLiteral("CAIXA")); }\n',
    "pos/Estado.cpp": 'void f(Conexao& c) {\n    executarTransicao(c, QStringLiteral("CAIXA"), 5, "A", "F", {}, m);\n}\n',
    "finance/Estado.cpp": 'void f(Conexao& c) { executarTransicao(c, QStringLiteral("CAIXA"), 5, "A", "F", {}, m); }\n',
    "admin/CMakeLists.txt": "",
    "admin/Legado.cpp": 'auto sql = "UPDATE CAIXA SET CODIGO = 4";\n',
}

with tempfile.TemporaryDirectory() as pasta:
    raiz = pathlib.Path(pasta)
    escrever(raiz, DINHEIRO)
    pendentes = {("pos/Le.cpp", "CAIXA"), ("pos/Grava.cpp", "CAIXA"), ("pos/Ajudante.cpp", "CAIXA")}
    linhas, codigo = donos_tabelas.verificar(raiz, {("admin/Legado.cpp", "CAIXA"): "manutenção"}, pendentes)
    esperar("gravação do dinheiro fora de finance", ([l for l in linhas if "grava" in l], codigo), ([
        "pos/Ajudante.cpp: pos grava a tabela CAIXA, de finance: lance pelas funções de finance",
        "pos/Estado.cpp: pos grava a tabela CAIXA, de finance: lance pelas funções de finance",
        "pos/Grava.cpp: pos grava a tabela CAIXA, de finance: lance pelas funções de finance",
    ], 1))
    esperar("leitura pendente passa", "pos/Le.cpp: pos usa a tabela CAIXA, de finance (a mover)" in linhas, True)

print("\n".join(falhas))
sys.exit(1 if falhas else 0)
