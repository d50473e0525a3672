// The record that reaches up to the save data: the player, named as saved, stands where a main chef is expected.
#include "Classes/database/CCharacterData.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"

CMainCharacterData CDatabaseMainCharacter::getDataWithID(unsigned int id) const {
    if (id == CMainCharacterData::kPlayerID) return CMainCharacterData(id, SaveUser()->getName());
    return CDatabaseBase::getDataWithID(id);
}
