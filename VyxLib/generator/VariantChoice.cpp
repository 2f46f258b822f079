// Variant choice: the random choices of the tree to build, written down as
// a variant string and applied back from it. Both walks visit a node, then
// each slot followed by the walk of its chosen option, so a string made by
// ChooseNode restores exactly the same choices.
#include "VyxLib/generator/Generator.h"
#include "VyxLib/random/StratRandom.h"

namespace {

constexpr char kFirstChoice = '0';
constexpr char kKeepChoices = '*';

char ChoiceCharacter(int choice) { return static_cast<char>(kFirstChoice + choice); }

// The choice a character stands for, when it is below `count`.
bool ChoiceOf(char character, size_t count, int32_t& choice)
{
    const unsigned index = static_cast<unsigned char>(character) - static_cast<unsigned>(kFirstChoice);
    if (index >= count) return false;
    choice = static_cast<int32_t>(index);
    return true;
}

}  // namespace

std::string Generator::ChooseVariants()
{
    if (isSceneConfig) {
        Random();
        return {};
    }
    const int tree = GetTreeIndex();
    if (tree < 0 || static_cast<size_t>(tree) >= trees.size()) return {};
    return ChooseNode(trees[static_cast<size_t>(tree)].root.get());
}

int Generator::ApplyVariantString(const std::string& variants)
{
    if (isSceneConfig) return 1;
    const int tree = GetTreeIndex();
    if (tree < 0 || static_cast<size_t>(tree) >= trees.size()) return 0;
    size_t position = 0;
    ApplyNode(trees[static_cast<size_t>(tree)].root.get(), position, variants.size(), variants);
    return 0;
}

std::string Generator::ChooseNode(GeneratorNode* node)
{
    std::string variants;
    AppendChoices(node, variants);
    return variants;
}

// One string grows through the whole walk, so a deep tree is not copied up
// level by level.
void Generator::AppendChoices(GeneratorNode* node, std::string& variants)
{
    if (!node) return;
    tvk::CRandomLcg& random = Random();
    const size_t variantCount = node->component ? node->component->variants.size() : 0;
    if (variantCount >= 2) variants += ChoiceCharacter(NRand(random, static_cast<int>(variantCount)));
    node->chosenOptions.assign(node->slots.size(), 0);
    for (size_t slot = 0; slot < node->slots.size(); ++slot) {
        const size_t optionCount = node->slots[slot].size();
        if (optionCount >= 2) {
            node->chosenOptions[slot] = NRand(random, static_cast<int>(optionCount));
            variants += ChoiceCharacter(node->chosenOptions[slot]);
        }
        AppendChoices(node->ChosenOption(slot), variants);
    }
}

bool Generator::ApplyNode(GeneratorNode* node, size_t& position, size_t length, const std::string& variants)
{
    if (!node || (!variants.empty() && variants[0] == kKeepChoices)) return true;
    if (position >= length || position >= variants.size() || variants[position] == '\0') return true;
    const size_t variantCount = node->component ? node->component->variants.size() : 0;
    if (variantCount < 2) {
        node->chosenVariant = 0;
    } else {
        if (!ChoiceOf(variants[position], variantCount, node->chosenVariant)) return false;
        ++position;
    }
    node->chosenOptions.resize(node->slots.size(), 0);
    for (size_t slot = 0; slot < node->slots.size(); ++slot) {
        if (position > length) return false;
        int32_t chosen = 0;
        if (node->slots[slot].size() >= 2) {
            // The string's end reads as its terminator, which no count admits.
            const char character = position < variants.size() ? variants[position] : '\0';
            if (!ChoiceOf(character, node->slots[slot].size(), chosen)) return false;
            ++position;
        }
        node->chosenOptions[slot] = chosen;
        if (!ApplyNode(node->ChosenOption(slot), position, length, variants)) return false;
    }
    return true;
}
