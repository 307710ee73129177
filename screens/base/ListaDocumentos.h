#pragma once

#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

// Parts of the lists of issued fiscal documents (NF-e, NFC-e, CF-e): the search and period frame, the
// environment choice, the access key line, the voiding page, the cancel's justification and the handlers
// of the filter, the clean-up and the title click. Each window keeps its own names, texts and keys.
namespace ortaga::forms {

// The frame `titulo`: the search caption and box "edtLoc" (`tamanho` characters, "Digite aqui sua
// pesquisa" as hint and tip), "Período de" [maskInicio] "até" [maskFim] "Filtrar Período" and "Limpar", in a
// row the window may add to.
struct FiltroDocumentos {
    QGroupBox* grupo;
    QLabel* localizar;
    QLineEdit* busca;
    QLineEdit* inicio;
    QLineEdit* fim;
    QPushButton* filtrar;
    QPushButton* limpar;
    QHBoxLayout* linha;
};
FiltroDocumentos filtroDocumentos(const QString& titulo, int tamanho, QWidget* pai);

// The first of this month and today, "dd/MM/yyyy".
void mesAteHoje(QLineEdit* inicio, QLineEdit* fim);

// The environment choice "Produção" (0) and "Homologação" (1).
QComboBox* comboAmbiente(const char* nome, QWidget* pai);

// The line "<rotulo>" [edtChave, read-only] "Copiar" (btnCopiarChave); the window adds its totals to it.
struct LinhaChave {
    QHBoxLayout* layout;
    QLineEdit* chave;
    QPushButton* copiar;
};
LinhaChave linhaChave(const QString& rotulo, QWidget* pai);

// Shows the current document's key; it can be copied only when there is one.
void mostrarChave(QLineEdit* chave, QPushButton* copiar, const QString& texto);

// `texto` to the clipboard, then "Copiado com sucesso!"; nothing when empty.
void copiarTexto(const QString& texto);

// "N registros  " under a list, empty when it has none.
QString textoRegistros(qsizetype linhas);

// The voiding page "Inutilização" named `nome`: "Ano" (read-only), "Modelo" when `modelo`, "Série",
// "Numeração Inicial", "Numeração Final" (numbers of up to 9 digits), "Justificativa" (255 characters), the
// send and close buttons; hidden.
struct PaginaInutilizacao {
    QGroupBox* pagina;
    QLineEdit* ano;
    QLineEdit* modelo; // null without `modelo`
    QLineEdit* serie;
    QLineEdit* inicial;
    QLineEdit* final;
    QLineEdit* justificativa;
    QPushButton* enviar;
    QPushButton* fechar;
};
PaginaInutilizacao paginaInutilizacao(const char* nome, bool modelo, const char* enviar, const char* fechar,
                                      QWidget* pai);

// The question "Cancelamento" for the cancel's "Justificativa", starting with `texto`; nullopt when the user
// gives up.
std::optional<QString> pedirJustificativa(QWidget* pai, const QString& texto = {});

// A title click: the same column again turns the order, another one sorts ascending by it; its title is
// marked and named in `localizar`. The search box is emptied (without listing) when `limparBusca`; then
// `listar`, and the focus goes to `foco`.
void ordenarPorTitulo(int coluna, int& escolhida, bool& descendente, QTableWidget* grade,
                      const std::function<QString(int)>& titulo, QLabel* localizar, QLineEdit* busca,
                      bool limparBusca, const std::function<void()>& listar, QWidget* foco);

// The end of a period filter: `listar` (true when it listed nothing); the button itself (`doBotao`)
// tells "Não foram encontradas vendas para o período selecionado."; the focus goes to the search box.
void listarPeriodo(bool doBotao, const std::function<bool()>& listar, QLineEdit* busca);

// "Limpar": the month so far and an empty search box, listed again with `limpar` disabled meanwhile; the
// focus to `foco`.
void limparFiltro(QPushButton* limpar, QLineEdit* inicio, QLineEdit* fim, QLineEdit* busca,
                  const std::function<void()>& listar, QWidget* foco);

} // namespace ortaga::forms
