/*
 * Switches between figures by turning their game objects on and off. CollectSkins fills the list
 * and the active index that SetSkinActive works from; with an empty list SetSkinActive does
 * nothing.
 */
#include "presentation/character_skins_holder.h"

#include "engine/anim/animator.h"
#include "engine/scene/transform.h"
#include "presentation/player_view.h"

namespace presentation {

void CharacterSkinsHolder::CollectSkins() {
  skins.clear();
  activeSkinIdx = 0;
  for (engine::Transform* child : transform().Children()) {
    // Read before the child is added, so the size is this child's own index.
    if (child->gameObject().activeSelf()) activeSkinIdx = static_cast<int>(skins.size());
    skins.emplace_back(child->gameObject());
  }
}

void CharacterSkinsHolder::SetSkinActive(int index) {
  const int count = static_cast<int>(skins.size());
  if (count == 0) return;
  // Hiding comes first, so choosing the figure already shown leaves it active.
  if (activeSkinIdx >= 0 && activeSkinIdx < count && skins[activeSkinIdx]) skins[activeSkinIdx]->SetActive(false);
  // Any index lands in the list, however far outside it is.
  activeSkinIdx = (index % count + count) % count;
  engine::GameObject* skin = skins[activeSkinIdx].Get();
  if (skin == nullptr) return;
  skin->SetActive(true);
  if (auto* view = GetComponentInParent<PlayerView>(true)) view->playerAnimator = skin->GetComponent<engine::Animator>();
}

}  // namespace presentation
